#pragma once

#include <filesystem>
#include <string>

namespace app {

// The content folder: the option when given; else the one an installation put beside the
// binary (PREFIX/share/games/slipstream for PREFIX/games/slipstream), so a moved prefix still
// works; else the source tree's, for a game run from its build folder.
std::filesystem::path FindContent(const std::string& option);

}  // namespace app
