#include "ads/SessionStatsStart.h"

#include <cstdio>

#include "platform/services/Services.h"
#include "platform/services/analytics/SessionStats.h"

namespace game {

void SessionStatsStart::Start() {
    using services::SessionStats;
    // The answer comes at a later frame; it needs nothing of this component.
    services::Services::sessionStats().CheckDependencies([](SessionStats::Dependencies d) {
        if (d == SessionStats::Dependencies::Available) {
            services::Services::sessionStats().SetCollectionEnabled(true);
        } else {
            std::fprintf(stderr, "session statistics: not collected on this device\n");
        }
    });
}

}  // namespace game
