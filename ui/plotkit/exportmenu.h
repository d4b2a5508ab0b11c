// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window does with its views' context menus: asks for a file (the
// last folder used proposed again) or a printer, writes, and reports a
// failure in a message box that names the file.
#include <QObject>
#include <QString>

class QWidget;

namespace asserv {

class PlotView;

class ExportMenus : public QObject {
    Q_OBJECT
public:
    // window: the dialogs' parent.
    explicit ExportMenus(QWidget* window);
    // Answers the view's menu entries.
    void serve(PlotView* view);
    // Shows a failure (a message naming the file); nothing for an empty one.
    void report(const QString& failure);

private:
    QString ask(PlotView* view, const QString& caption, const QString& extension, const QString& filters);

    QWidget* window_;
    QString lastFolder_;
};

} // namespace asserv
