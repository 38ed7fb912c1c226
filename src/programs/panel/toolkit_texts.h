#pragma once
// The toolkit's own texts (context menus of the memos and edit fields, dialog buttons).

#include <QCoreApplication>

namespace vfd {

// Loads the toolkit's Hungarian translation whatever the user's language, as every other
// text of the window is Hungarian. False when the translation is not installed; the
// toolkit's English texts then stand.
bool InstallHungarianToolkitTexts(QCoreApplication& application);

}  // namespace vfd
