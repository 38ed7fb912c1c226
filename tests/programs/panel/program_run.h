#pragma once
// Runs the panel as a user runs it and collects what it prints.

#include "util/program_run.h"

namespace vfd {

inline ProgramRun RunProgram(const std::vector<std::string>& arguments,
                             const std::vector<std::string_view>& unset = {},
                             const std::vector<std::string>& set = {}) {
  return RunProgramAt(VFD_DRIVE_PANEL, arguments, unset, set);
}

}  // namespace vfd
