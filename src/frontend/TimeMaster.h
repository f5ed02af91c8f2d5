#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// Saves the current date-time in the saved state and tells how many seconds have passed
// since.
class TimeMaster : public engine::Component {
  public:
    static inline engine::Ref<TimeMaster> instance;

    std::int64_t currentDate = 0;  // local ticks at the last check
    std::string saveLocation;

    void Awake() override;

    void SaveDate();
    // Seconds since the saved date-time; measured from the first tick of year 1 when none is
    // saved, or when the saved text is no date (a log line says why).
    float CheckDate();
};

}  // namespace game
