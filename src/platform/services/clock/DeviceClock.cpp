/*
 * Converts between ISO date-time text and ticks. Both directions split a value into whole days,
 * which the chrono calendar handles, and the ticks within the day; kEpochDays bridges chrono's
 * 1970 epoch and year 1. Parsing gives the local time and the zone offset separately, and
 * formatting takes them the same way.
 */
#include "platform/services/clock/DeviceClock.h"

#include <chrono>
#include <cstdio>

namespace services {

namespace {

// 864,000,000,000 ticks, which makes kEpochDays 719,162.
constexpr std::int64_t kPerDay = 86'400 * ticks::kPerSecond;
// Days from 1 January of year 1 to 1 January 1970.
constexpr std::int64_t kEpochDays = ticks::kUnixEpoch / kPerDay;

// The date must already have passed ok(), since the conversion does not check it.
std::int64_t DaysFromYearOne(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count() + kEpochDays;
}

// Reads exactly n digits, with no sign or space accepted. Text that is too short answers false
// before anything is indexed.
bool Digits(const std::string& s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<IsoDateTime> ParseIsoDateTime(const std::string& s) {
    int y, mo, d, h, mi, sec;
    // The length test stands before the first direct index, and the short-circuit keeps every
    // later one within the text.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) ||
        s[7] != '-' || !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') ||
        !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) || s[16] != ':' ||
        !Digits(s, 17, 2, sec)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month(mo),
                                           std::chrono::day(d)};
    // ok() refuses days the month lacks, such as 2026-02-30. A leap second written as 60 is
    // refused too.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        int digits = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (s[at++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales the fraction to ticks: ".25" reads as 25 with two digits, and five more zeros
        // make it 2,500,000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    IsoDateTime out;
    if (at < s.size()) {
        if (s[at] == 'Z' && at + 1 == s.size()) {
            ++at;
        } else {
            int oh, om;
            // The zone must be exactly six characters and end the text; checking that first keeps
            // s[at + 3] in range.
            if ((s[at] != '+' && s[at] != '-') || at + 6 != s.size() || !Digits(s, at + 1, 2, oh) ||
                s[at + 3] != ':' || !Digits(s, at + 4, 2, om) || oh > 14 || om > 59) {
                return std::nullopt;
            }
            out.offsetTicks = (oh * 3600LL + om * 60LL) * ticks::kPerSecond;
            if (s[at] == '-') out.offsetTicks = -out.offsetTicks;
        }
    }
    // The offset is not applied here: UTC is localTicks minus offsetTicks.
    out.localTicks = DaysFromYearOne(y, mo, d) * kPerDay +
                     ((h * 60LL + mi) * 60LL + sec) * ticks::kPerSecond + fraction;
    return out;
}

std::string FormatIsoDateTime(std::int64_t localTicks, std::optional<std::int64_t> offsetTicks) {
    using namespace std::chrono;
    // Expects ticks of 0 or more, because division and remainder round toward zero.
    const std::int64_t days = localTicks / kPerDay;
    std::int64_t rest = localTicks % kPerDay;
    const year_month_day date{sys_days{} + std::chrono::days{days - kEpochDays}};
    const std::int64_t secs = rest / ticks::kPerSecond;
    const std::int64_t fraction = rest % ticks::kPerSecond;
    char buf[64];
    int n =
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<long long>(secs / 3600),
                      static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
    // Padding to seven digits keeps the place value: 5 ticks print as ".0000005".
    if (fraction) {
        n += std::snprintf(buf + n, sizeof buf - n, ".%07lld", static_cast<long long>(fraction));
    }
    if (offsetTicks) {
        // The sign is printed separately, so the minutes come from the absolute value:
        // -198,000,000,000 ticks are 330 minutes, printed "-05:30".
        const std::int64_t minutes =
            (*offsetTicks < 0 ? -*offsetTicks : *offsetTicks) / (60 * ticks::kPerSecond);
        std::snprintf(buf + n, sizeof buf - n, "%c%02lld:%02lld", *offsetTicks < 0 ? '-' : '+',
                      static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
    }
    return buf;
}

}  // namespace services
