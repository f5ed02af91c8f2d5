#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/clock/DeviceClock.h"

namespace game {

// A date-time as the saved state holds it: the decimal text of a signed 64-bit value whose
// low 62 bits count ticks and whose top two bits give the kind of the time.
struct SavedDate {
    enum class Kind { unspecified = 0, utc = 1, local = 2 };

    // A UTC instant, saved as local time: its UTC ticks with the kind local.
    static std::string Encode(std::int64_t utcTicks);
    // The local date-time the text stands for: a local or UTC one is converted to the device's
    // local time, an unspecified one is taken as it stands. Answers nothing, with the reason
    // in `problem`, for a text that is no date of this format; `note` tells of a date that is
    // read, but not as the game saves it.
    static std::optional<std::int64_t> Decode(const std::string& text,
                                              const services::DeviceClock& clock,
                                              std::string& problem, std::string& note);
};

}  // namespace game
