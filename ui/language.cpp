// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace asserv {

namespace {

// Holds the one language state of the process and answers text lookups from it. loadLanguage()
// fills the translators, and installLanguage() hands them to the application object, doing nothing
// while there is none; it must then be called again once the object exists. Until that point
// translate() asks the program's translator directly, afterwards it goes through Qt.
struct Loaded {
    QString language = QString::fromLatin1(kSourceLanguage);
    QTranslator program; // empty in French: the sources' texts are French
    QTranslator qt;      // Qt's own texts (dialogs)
    bool programLoaded = false;
    bool qtLoaded = false;
    bool installed = false;
    bool chosen = false;
};

// Qt keeps only pointers to installed translators, so they live in a static that outlasts an
// application object local to main().
Loaded& loaded()
{
    static Loaded l;
    return l;
}

QString translationFile(const QString& code) { return QStringLiteral(":/i18n/asservissement_%1.qm").arg(code); }

} // namespace

bool hasLanguage(const QString& code)
{
    // Codes must already be in lower case: "EN" is refused, not converted.
    return code == QLatin1String(kSourceLanguage) ||
           (!code.isEmpty() && code.toLower() == code && QFile::exists(translationFile(code)));
}

QString languageList()
{
    QStringList codes{QString::fromLatin1(kSourceLanguage)};
    // "asservissement_en.qm" is cut after the first underscore to "en.qm", then before the dot to
    // "en".
    for (const QString& file : QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("asservissement_*.qm")}))
        codes << file.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0);
    return codes.join(QStringLiteral(", "));
}

// The last option wins, even when its code is unknown: "--lang en --lang=xx" leaves language empty
// and badName "xx".
LanguageOption languageOption(const QStringList& arguments)
{
    LanguageOption result;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString value;
        if (a == QLatin1String("--lang") || a == QLatin1String("-lang")) {
            if (i + 1 >= arguments.size()) break; // the parser reports the missing value
            value = arguments[++i];
        } else if (a.startsWith(QLatin1String("--lang="))) {
            value = a.mid(7);
        } else {
            continue;
        }
        result.language = hasLanguage(value) ? std::optional<QString>(value) : std::nullopt;
        result.badName = result.language ? QString() : value;
    }
    return result;
}

QString preferredLanguage(const QStringList& uiLanguages)
{
    for (const QString& tag : uiLanguages) {
        // Only the primary subtag counts: "en-US" and "en_GB" both give "en".
        const QString code = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (hasLanguage(code)) return code;
    }
    return QString::fromLatin1(kSourceLanguage);
}

QString chosenLanguage(const QStringList& arguments)
{
    // An unknown code leaves the option empty, so the choice falls through to the system's
    // preferences.
    if (const LanguageOption option = languageOption(arguments); option.language) return *option.language;
    // Under the C locale the list is "C" (or "en-US-u-va-posix"): the
    // program stays French there.
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C) return QString::fromLatin1(kSourceLanguage);
    return preferredLanguage(system.uiLanguages());
}

void loadLanguage(const QString& code)
{
    Loaded& l = loaded();
    l.language = code;
    l.chosen = true;
    l.programLoaded = code != QLatin1String(kSourceLanguage) && l.program.load(translationFile(code));
    // Loaded for French too, because Qt's own source texts are English.
    l.qtLoaded = l.qt.load(QStringLiteral("qtbase_%1").arg(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installLanguage();
}

void installLanguage()
{
    Loaded& l = loaded();
    // The flag keeps a second call from adding the same translators to Qt's list again.
    if (l.installed || !QCoreApplication::instance()) return;
    // Qt searches the latest installed translator first, so the program's own texts take
    // precedence over Qt's.
    if (l.qtLoaded) QCoreApplication::installTranslator(&l.qt);
    if (l.programLoaded) QCoreApplication::installTranslator(&l.program);
    l.installed = true;
}

bool languageLoaded() { return loaded().chosen; }

QString currentLanguage() { return loaded().language; }

QString translate(const char* context, const char* sourceText)
{
    if (QCoreApplication::instance()) return QCoreApplication::translate(context, sourceText);
    const Loaded& l = loaded();
    if (l.programLoaded) {
        const QString text = l.program.translate(context, sourceText);
        // An empty result means the text has no translation; the French source is then shown.
        if (!text.isEmpty()) return text;
    }
    return QString::fromUtf8(sourceText);
}

// The message itself is the lookup key, so it must match a listed literal exactly. The array only
// lets the translation tools collect the texts; a new core message needs an entry there.
QString coreMessage(const char* message)
{
    // The core's messages, for the translation files.
    [[maybe_unused]] static const char* const kCoreMessages[] = {
        QT_TRANSLATE_NOOP("asserv::CoreMessage", "Division par zéro en virgule flottante"),
        QT_TRANSLATE_NOOP("asserv::CoreMessage", "Opération en virgule flottante incorrecte"),
        QT_TRANSLATE_NOOP("asserv::CoreMessage", "Débordement de virgule flottante")};
    return translate("asserv::CoreMessage", message);
}

// This picks a whole locale, grouping included: by default 1234.5 with one decimal reads "1,234.5"
// in the English one.
QLocale numberLocale(QChar decimalPoint)
{
    return decimalPoint == QLatin1Char(',') ? QLocale(QLocale::French, QLocale::France)
                                            : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace asserv
