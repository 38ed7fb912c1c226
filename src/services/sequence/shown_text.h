#pragma once
// A sequence file's text as a message or a step's line shows it: always UTF-8 that prints.
// The file may hold anything (a Latin-2 letter, a NUL); such a byte is shown as \xNN, so a
// message stays readable and a printed line is never cut.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vfd {

// The text with every byte that is not part of a printable UTF-8 character (an invalid or
// cut sequence, a control character other than the tab) written as "\xNN".
std::string ShownText(std::string_view text);

// The byte offset where the shown character after the first `count` begins, each printable
// character and each byte shown as \xNN counting one; none when the text shows no more.
std::optional<std::size_t> OffsetAfterShown(std::string_view text, std::size_t count);

// "„text”", shown as above.
std::string QuotedText(std::string_view text);

}  // namespace vfd
