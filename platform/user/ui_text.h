// The platform's own texts in the user's language: the system menu, the
// edit control's menu, the message box's buttons and the file dialogs; and
// the component library's English texts (under their own context) and the
// system's answers about a device, which the program shows in the same
// language.
// English texts are the keys; a catalogue compiled from po/ru.po gives the
// Russian ones.
#pragma once

#include <string>

namespace platform {

enum class UiLanguage { English, Russian };

// The language gettext would pick from these variables: English when the
// messages' locale (LC_ALL, else LC_MESSAGES, else LANG) is C or unset;
// else, when LANGUAGE is set, the first of its colon-separated list that
// is Russian (ru*) or English (en*), English when none is; else Russian
// for a ru* locale and English for any other.
UiLanguage UiLanguageFor(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
// UiLanguageFor the process's environment.
UiLanguage UiLanguageFromEnvironment();

// English until the program chooses.
void SetUiLanguage(UiLanguage language);
UiLanguage GetUiLanguage();

// The text of the current language for an English one; the English text
// itself when the catalogue has none. Valid for the life of the process.
const char* UiText(const char* english);
// UiText with its "%s" replaced by the argument.
std::string UiText(const char* english, const std::string& argument);
// The text of the current language for an English one the catalogue keeps
// apart under a context (its msgctxt), so that texts of another part of the
// program equal in English may read otherwise.
const char* UiTextIn(const char* context, const char* english);

}  // namespace platform
