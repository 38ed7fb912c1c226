#pragma once
// The program's own messages and its help, written in English in the code and shown in the
// user's language (the locale of LC_ALL, LC_MESSAGES or LANG) through the toolkit's
// translation files: i18n/drive-panel_hu.ts, built into the program. Works before the
// application object exists, as the command line is read before it.

#include <QString>
#include <string>
#include <string_view>

namespace vfd {

// `source` in the user's language, or as it is when there is no translation.
QString ProgramText(const char* source);
// The same as UTF-8.
std::string ProgramTextUtf8(const char* source);
// The translated text with its "%1" replaced by `value` byte for byte: a name given on the
// command line need not be UTF-8.
std::string ProgramTextWith(const char* source, std::string_view value);

}  // namespace vfd
