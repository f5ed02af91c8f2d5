#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace services {

// The desktop's installed applications, by the desktop entries in the XDG application
// folders: $XDG_DATA_HOME/applications (else ~/.local/share/applications), then each of
// $XDG_DATA_DIRS (else /usr/local/share:/usr/share) with /applications.
std::vector<std::filesystem::path> ApplicationFolders();

// True when one of those folders holds "<id>.desktop". An empty id, or one with a path
// separator or a control character, is never looked up.
bool HasDesktopEntry(const std::string& id);
bool HasDesktopEntry(const std::string& id, const std::vector<std::filesystem::path>& folders);

}  // namespace services
