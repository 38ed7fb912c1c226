#pragma once
// The window's faces. The form's narrow sans fits every caption into the room the
// layout gives it at 11 px; the value labels use a bold monospaced face at 24 px.

#include <QFont>
#include <string_view>

namespace vfd {

// Both come with Debian's fonts-liberation; the second of each pair stands in without it.
inline constexpr std::string_view kFormFontFamily = "Liberation Sans Narrow";
inline constexpr std::string_view kValueFontFamily = "Liberation Mono";
inline constexpr int kFormFontPixels = 11;
inline constexpr int kValueFontPixels = 24;

QFont FormFont();
QFont ValueFont();

}  // namespace vfd
