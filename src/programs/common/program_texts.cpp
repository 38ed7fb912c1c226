#include "programs/common/program_texts.h"

#include <QLocale>
#include <QTranslator>

namespace vfd {

namespace {

// The context of every text in the translation files.
constexpr const char* kContext = "drive-panel";

// Loaded once, for the locale the user has; no file for an English one.
const QTranslator& Translator() {
  static QTranslator* const translator = [] {
    auto* loaded = new QTranslator;
    static_cast<void>(loaded->load(QLocale::system(), "drive-panel", "_", ":/i18n"));
    return loaded;
  }();
  return *translator;
}

}  // namespace

QString ProgramText(const char* source) {
  const QString translated = Translator().translate(kContext, source);
  return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

std::string ProgramTextUtf8(const char* source) {
  return ProgramText(source).toStdString();
}

std::string ProgramTextWith(const char* source, std::string_view value) {
  std::string text = ProgramTextUtf8(source);
  if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace vfd
