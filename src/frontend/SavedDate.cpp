/*
 * Packs a tick count and a kind of time into one 64-bit number written as text, and unpacks it
 * with checks. Decode refuses bad text first, then a bad kind or tick count, and converts to local
 * time last.
 */
#include "frontend/SavedDate.h"

#include <charconv>

namespace game {

namespace {
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
}

std::string SavedDate::Encode(std::int64_t utcTicks) {
    // The ticks must be non-negative and fit in 62 bits, or they would spill into the kind. Kind
    // local sets the sign bit, so saved texts are negative: 1 tick becomes "-9223372036854775807".
    const std::uint64_t bits =
        static_cast<std::uint64_t>(utcTicks) | (static_cast<std::uint64_t>(Kind::local) << 62);
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> SavedDate::Decode(const std::string& text,
                                              const services::DeviceClock& clock,
                                              std::string& problem, std::string& note) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) {
        problem = "\"" + text + "\" is beyond a 64-bit number";
        return std::nullopt;
    }
    // Catches empty text, and text with something after the number: "12x" parses as 12 but stops
    // short of the end.
    if (error != std::errc() || at != end) {
        problem = "\"" + text + "\" is not a whole number";
        return std::nullopt;
    }
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    const std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    const unsigned kind = static_cast<unsigned>(bits >> 62);
    // "-1" ends up here: all its bits are set, so its top two give 3.
    if (kind == 3) {
        problem = "\"" + text + "\" has no known kind of time (3)";
        return std::nullopt;
    }
    if (ticks > services::ticks::kMax) {
        problem = "\"" + text + "\" lies after the year 9999";
        return std::nullopt;
    }
    if (kind == static_cast<unsigned>(Kind::unspecified)) {
        note = "\"" + text + "\" is of no kind; read as local time";
        return ticks;
    }
    if (kind == static_cast<unsigned>(Kind::utc)) note = "\"" + text + "\" is UTC; read as such";
    const std::int64_t local = clock.ToLocal(ticks);
    // The shift to local time can leave the range near either end: tick 0 in a zone behind UTC
    // becomes negative.
    if (local < 0 || local > services::ticks::kMax) {
        problem = "\"" + text + "\" lies outside the years 1 to 9999 in local time";
        return std::nullopt;
    }
    return local;
}

}  // namespace game
