/*
 * Reads the decimal separator from Qt's system locale as UTF-8 text.
 */
#include "programs/common/locale_separator.h"

#include <QLocale>

namespace vfd {

std::string LocaleDecimalSeparator() {
  return QLocale::system().decimalPoint().toStdString();
}

}  // namespace vfd
