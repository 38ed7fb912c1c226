/*
 * Finds the first watch row for the address's state word that has a value. It turns that value
 * into a condition, the reply label's text (prefixed on a fault) and the row's silence.
 */
#include "engine/watch/drive_glance.h"

#include "core/protocol/display_tables.h"

namespace vfd {

std::optional<DriveGlance> GlanceAt(const WatchList& list, std::uint8_t address, WatchTime now) {
  const auto& rows = list.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const WatchRow& row = rows[i];
    if (row.entry.address != address || row.entry.parameter != kStateWordParameter) continue;
    if (!row.value) continue;
    const Reply reply{kStateWordParameter, *row.value};
    DriveGlance glance{ConditionOfStateWord(*row.value), ReplyText(reply, row.entry.type, "."),
                       list.Silent(i, now)};
    if (glance.condition == DriveCondition::kFault) glance.text = "Hiba: " + glance.text;
    return glance;
  }
  return std::nullopt;
}

}  // namespace vfd
