/*
 * Installs the toolkit's own Hungarian translation, taken from the toolkit's installed
 * translations folder, into the application.
 */
#include "programs/panel/toolkit_texts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vfd {

bool InstallHungarianToolkitTexts(QCoreApplication& application) {
  // Parented to the application, the translator lives as long as it does; one that fails to load
  // is deleted at once.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::Hungarian), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace vfd
