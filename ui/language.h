// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the program's texts. The texts are written in French in
// the sources, and French is what the program shows unless another language
// is chosen: each other language is a translation, translations/
// asservissement_<code>.ts, compiled into the programs as
// :/i18n/asservissement_<code>.qm. A language is named by its code ("fr",
// "en"); the program has French and every language it has a translation
// for. Numbers keep following the regional settings whatever the language.
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace asserv {

// The language of the sources.
inline constexpr const char* kSourceLanguage = "fr";

// Whether the program has the language of this code.
bool hasLanguage(const QString& code);
// The codes of the languages the program has, French first: "fr, en".
QString languageList();

// The language named by --lang CODE (or --lang=CODE) in the arguments, if
// any; a code the program does not have is kept in badName.
struct LanguageOption {
    std::optional<QString> language;
    QString badName;
};
LanguageOption languageOption(const QStringList& arguments);

// The first of the user's preferred languages (QLocale::uiLanguages(), as
// "en-US", "fr") that the program has; French when none is.
QString preferredLanguage(const QStringList& uiLanguages);

// --lang when given (and known), the user's preference otherwise; French
// under the C locale.
QString chosenLanguage(const QStringList& arguments);

// Loads the texts of a language for the whole program: the program's
// translation, and Qt's own for its dialogs. Called once, before any text
// is made; takes effect in the application object once one exists
// (installLanguage).
void loadLanguage(const QString& code);
// Installs what loadLanguage loaded into the application object.
void installLanguage();
// Whether loadLanguage has been called.
bool languageLoaded();
// The code of the loaded language ("fr" before any).
QString currentLanguage();

// A text of the program in the loaded language: the same as
// QCoreApplication::translate, and usable before the application object
// exists (the command line's help and messages).
QString translate(const char* context, const char* sourceText);

// A message of the core (plain C++, French: the floating-point errors of
// core/floaterror.cpp) in the loaded language; other texts as they are.
QString coreMessage(const char* message);

// The locale the windows write numbers in, for the decimal separator of
// the user's regional settings (numbers follow them whatever the
// language): French for ",", English (United States) for any other.
QLocale numberLocale(QChar decimalPoint);

} // namespace asserv
