/*
 * Marks a drive address box whose text matches none of its items, and unmarks it once one matches.
 */
#include "ui/window/address_mark.h"

#include <QLineEdit>

#include "engine/panel/form_description.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

void MarkUnlistedAddress(QComboBox& box) {
  // Every match restores the palette captured here, so marks never build on each other.
  const QPalette normal = box.palette();
  QObject::connect(&box, &QComboBox::editTextChanged, &box, [&box, normal](const QString& text) {
    if (box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
      box.setPalette(normal);
      box.setToolTip({});
      return;
    }
    QPalette wrong = normal;
    wrong.setColor(QPalette::Text, QColor(kWrongEntryColour));
    box.setPalette(wrong);
    box.setToolTip(QtText(kUnlistedAddressTip).arg(text));
  });
}

}  // namespace vfd
