// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's error report: a modal box titled "Erreur" with an error
// icon, the message and one OK button. An error escaping a handler is shown
// here and the program goes on.
#include <QString>

class QWidget;

namespace asserv {

// The message as shown: a final "." is added unless it already ends in "."
// or a character coded below it.
QString errorReportText(const QString& message);
// Shows the report over parent, or over the active window when parent is
// null, and returns once the user has answered it.
void showErrorReport(const QString& message, QWidget* parent = nullptr);

} // namespace asserv
