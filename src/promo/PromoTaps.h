#pragma once

#include <string>

#include "platform/services/analytics/Analytics.h"

namespace game {

// What every promotional tap does: hand its link to the device's browser or store (nothing
// when no configuration gave one) and report a progression event.
void OpenLink(const std::string& url);
void ReportTap(services::ProgressionStatus status, const std::string& name1,
               const std::string& name2 = "");
// The name of the scene being played, which several tap events carry.
std::string ActiveSceneName();

}  // namespace game
