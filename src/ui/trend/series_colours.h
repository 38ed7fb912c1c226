#pragma once
// The colour of each followed value as the toolkit draws it (services/trend/series_look.h).

#include <QColor>
#include <cstddef>

#include "services/trend/series_look.h"

namespace vfd {

inline QColor SeriesColour(std::size_t series) {
  return QColor(SeriesRgb(series));
}

}  // namespace vfd
