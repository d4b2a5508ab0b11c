// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the program's texts. The texts are written in French in
// the sources, and French is what the program shows unless English is
// chosen: English is a translation, read from translations/*.ts compiled
// into the program. Numbers keep following the regional settings whatever
// the language.
#include <QString>
#include <QStringList>

#include <optional>

namespace asserv {

enum class Language { french, english };

// The language named by --lang (fr or en) in the arguments, if any; an
// unknown name is kept in badName.
struct LanguageOption {
    std::optional<Language> language;
    QString badName;
};
LanguageOption languageOption(const QStringList& arguments);

// The first of the user's preferred languages (QLocale::uiLanguages())
// that the program has, French when none is: English only when it comes
// before French in that list.
Language preferredLanguage(const QStringList& uiLanguages);

// --lang when given, the user's preference otherwise.
Language chosenLanguage(const QStringList& arguments);

// Loads the texts of language for the whole program: the program's
// translation, and Qt's own for its dialogs. Called once, before any text
// is made; takes effect in the application object once one exists
// (installLanguage).
void loadLanguage(Language language);
// Installs what loadLanguage loaded into the application object.
void installLanguage();
// Whether loadLanguage has been called.
bool languageLoaded();
Language currentLanguage();

// A text of the program in the loaded language: the same as
// QCoreApplication::translate, and usable before the application object
// exists (the command line's help and messages).
QString translate(const char* context, const char* sourceText);

// A message of the core (plain C++, French: the floating-point errors of
// core/floaterror.cpp) in the loaded language; other texts as they are.
QString coreMessage(const char* message);

} // namespace asserv
