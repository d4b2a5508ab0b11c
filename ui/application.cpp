#include "ui/application.h"

#include "ui/errorreport.h"

#include <QFont>
#include <QLocale>

#include <exception>

AsservApplication::AsservApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("asservissement"));
    // The layout is made for a 12-pixel interface font.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    setFont(font);
}

bool AsservApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        asserv::showErrorReport(QString::fromUtf8(e.what()));
    } catch (...) {
        asserv::showErrorReport(QStringLiteral("Erreur inconnue"));
    }
    return true;
}

std::string AsservApplication::regionalDecimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    if (separator.isEmpty()) return ".";
    return separator.toStdString();
}
