#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace services {

// The folder that holds the saved state:
//   overrideDir, when not empty (the --data-dir option; made absolute),
//   else $XDG_DATA_HOME/slipstream, when XDG_DATA_HOME is an absolute path,
//   else ~/.local/share/slipstream ($HOME, or the home in the user database when HOME is unset).
// Empty when none of these gives a folder. Reads the environment only; touches no file.
std::filesystem::path ResolveDataFolder(const std::filesystem::path& overrideDir = {});

// Creates dir (with its parents) when missing and checks that it is a folder files can be made in
// (a probe file is created and removed). Returns nothing when the folder can be used, else one
// line for the user, e.g. "slipstream: cannot use data folder /x/y: Permission denied", for
// main() to print before exiting with status 1. Never throws.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& dir);

}  // namespace services
