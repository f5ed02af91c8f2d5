#pragma once

#include <istream>
#include <string>

namespace app {

class HiddenWindow;
class Session;

// Runs a scenario: commands one a line, executed as they are read. Returns the exit status:
// 0 at the end of the input, 2 on a bad command (reported with its line number). With a
// window every frame is drawn into it, and `shot` writes the last one. `tap` takes pixels of
// a window of the given size.
int RunScenario(Session& session, std::istream& in, const std::string& sourceName,
                HiddenWindow* window = nullptr, int width = 1280, int height = 720);

}  // namespace app
