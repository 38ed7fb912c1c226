#pragma once
// A small file system of a test's own: a tmpfs of a given size, to fill, or mounted read-only.
// Mounting needs the privilege to (root, or CAP_SYS_ADMIN, which a sandbox may withhold);
// without it Mounted() is false and the test skips. Unmounted when it goes.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace vfd::testing {

class SmallTmpfs {
 public:
  enum class Access { kWritable, kReadOnly };

  SmallTmpfs(std::filesystem::path at, std::size_t bytes, Access access = Access::kWritable)
      : at_(std::move(at)) {
    std::filesystem::create_directories(at_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    const unsigned long flags = access == Access::kReadOnly ? MS_RDONLY : 0;
    mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", flags, options.c_str()) == 0;
    if (!mounted_) why_ = "no tmpfs mounted here: " + std::string(std::strerror(errno));
  }
  ~SmallTmpfs() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }
  const std::filesystem::path& Path() const { return at_; }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace vfd::testing
