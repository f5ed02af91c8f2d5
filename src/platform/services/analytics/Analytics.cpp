/*
 * Stamps each progression event with the clock's time, keeps it in sent_ and passes it to the
 * virtual Deliver, which JsonlAnalytics overrides to append one line to its file.
 */
#include "platform/services/analytics/Analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace services {

const char* StatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Start";
}

void Analytics::AddProgressionEvent(ProgressionStatus status, const std::string& name1,
                                    const std::string& name2, int score) {
    ProgressionEvent e{clock_ ? clock_() : 0.0, status, {name1}, score};
    if (!name2.empty()) e.names.push_back(name2);
    sent_.push_back(e);
    // The event is stored before delivery, so a failed write still leaves it in sent().
    Deliver(sent_.back());
}

JsonlAnalytics::JsonlAnalytics(std::function<double()> clock, std::filesystem::path file)
    : Analytics(std::move(clock)), file_(std::move(file)) {}

void JsonlAnalytics::Deliver(const ProgressionEvent& e) {
    nlohmann::json line = {
        {"t", e.t}, {"status", StatusName(e.status)}, {"names", e.names}, {"score", e.score}};
    std::ofstream out(file_, std::ios::app);
    // With the replace handler, a name that is not valid UTF-8 gets substitute characters; the
    // default handler would throw here.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // warned_ limits a lasting failure to one message.
    if (!out && !warned_) {
        warned_ = true;
        std::fprintf(stderr, "analytics: cannot append to %s\n", file_.c_str());
    }
}

}  // namespace services
