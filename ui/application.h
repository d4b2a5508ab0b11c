// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object. Qt does not let an exception cross its event
// loop: any error escaping an event's dispatch is caught here and shown in
// the window's error report, and the loop goes on.
#include <QApplication>

#include <string>

namespace asserv {

class AsservApplication : public QApplication {
    Q_OBJECT
public:
    AsservApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The decimal separator of the user's regional settings, read once at
    // start; "." when they cannot be read.
    static std::string regionalDecimalSeparator();
};

} // namespace asserv
