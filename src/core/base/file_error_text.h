#pragma once
// The reason a file or a folder cannot be made or written, in words: one table, the system's
// error number in, the user's text out. The run record and the report both name their
// failures from it.

#include <cerrno>
#include <string>
#include <string_view>

namespace vfd {

struct FileErrorEntry {
  int error;
  std::string_view text;
};

inline constexpr FileErrorEntry kFileErrorTexts[] = {
    {ENOENT, "nincs ilyen mappa"},     {ENOTDIR, "az útvonal egy tagja nem mappa"},
    {EACCES, "nincs írási jog"},       {EPERM, "nincs írási jog"},
    {EROFS, "csak olvasható a lemez"}, {EISDIR, "ez egy mappa"},
    {ENOSPC, "megtelt a lemez"},       {EIO, "írási hiba a lemezen"},
    {EFBIG, "túl nagy a fájl"},        {ENXIO, "nincs ilyen eszköz"},
    {EPIPE, "senki sem olvassa"},
};

inline std::string FileErrorText(int error) {
  for (const FileErrorEntry& entry : kFileErrorTexts) {
    if (entry.error == error) return std::string(entry.text);
  }
  return "hibakód " + std::to_string(error);
}

}  // namespace vfd
