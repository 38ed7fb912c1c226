#pragma once
// The port the operator last chose in the window, kept in the toolkit's settings store, so
// that the panel started from the desktop menu finds the adapter again.

#include <optional>
#include <string>

namespace vfd {

std::optional<std::string> RememberedPort();
void RememberPort(const std::string& name);

// What the program opens: the port given on its command line, else the one remembered,
// else `fallback`.
std::string PortToOpen(const std::optional<std::string>& given, const std::string& fallback);

}  // namespace vfd
