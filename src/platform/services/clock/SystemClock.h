#pragma once

#include "platform/services/clock/DeviceClock.h"

namespace services {

// The computer's clock and its time zone (TZ or the system's), as the C library knows them.
class SystemClock final : public DeviceClock {
  public:
    std::int64_t UtcNow() const override;
    std::int64_t UtcOffsetAt(std::int64_t utcTicks) const override;
};

}  // namespace services
