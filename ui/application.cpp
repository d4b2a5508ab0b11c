// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include "ui/errorreport.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace asserv {

AsservApplication::AsservApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("asservissement"));
    // The layout is made for a 12-pixel interface font.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    setFont(font);
    // Qt's own dialogs (files, printing) in French under French settings.
    auto* translator = new QTranslator(this);
    if (QLocale::system().language() == QLocale::French &&
        translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool AsservApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showErrorReport(QString::fromUtf8(e.what()));
    } catch (...) {
        showErrorReport(QStringLiteral("Erreur inconnue"));
    }
    return true;
}

std::string AsservApplication::regionalDecimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    if (separator.isEmpty()) return ".";
    return separator.toStdString();
}

} // namespace asserv
