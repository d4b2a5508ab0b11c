// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/errorreport.h"

#include "ui/language.h"
#include <QApplication>
#include <QMessageBox>

namespace asserv {

QString errorReportText(const QString& message)
{
    // An empty message stays empty. "Stop" becomes "Stop."; "Stop!" is kept, as "!" is coded below
    // ".".
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void showErrorReport(const QString& message, QWidget* parent)
{
    // With no active window either, the box opens without a parent.
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, translate("asserv::ErrorReport", "Erreur"), errorReportText(message), QMessageBox::Ok, parent);
    box.setObjectName("errorReport");
    box.exec();
}

} // namespace asserv
