#pragma once
// The drive address box with a text that is none of its items: the poll cycle then sends to
// address 0, as the form always did; the box says so, in the colour of a wrong entry and in
// its tool tip, until an address from the list stands in it again.

#include <QComboBox>

namespace vfd {

void MarkUnlistedAddress(QComboBox& box);

}  // namespace vfd
