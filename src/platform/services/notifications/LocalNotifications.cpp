/*
 * Keeps reminders in a list sorted by due time, mirrored in a JSON file so that they survive a
 * restart. The constructor loads that file, dropping damaged entries and those already due. Send
 * inserts in order, Poll posts the due entries at the front and moves them to the delivered list,
 * and CancelAll empties the pending list. Each change is written back through Save, and both Send
 * and Poll depend on the sort order.
 */
#include "platform/services/notifications/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace services {

using nlohmann::json;

namespace {

// The keys and value kinds must stay in step with FromJson, which drops an entry whose fields do
// not fit.
json ToJson(const Notification& n) {
    return {{"id", n.id},           {"delay", n.delay},         {"due", n.due},
            {"title", n.title},     {"message", n.message},     {"icon", n.icon},
            {"color", n.color},     {"largeIcon", n.largeIcon}, {"sound", n.sound},
            {"vibrate", n.vibrate}, {"lights", n.lights},       {"ticker", n.ticker}};
}

// One entry of the file; the reason when it is not one the game wrote.
bool FromJson(const json& j, Notification& n, std::string& why) {
    if (!j.is_object()) {
        why = "not an object";
        return false;
    }
    // Null means absent or of the wrong kind, and `why` tells them apart: an absent optional field
    // leaves it empty. A number_float field also takes whole numbers, so a delay of 5 passes;
    // number_integer takes signed and unsigned values, since the parser stores non-negative
    // integers as unsigned.
    auto field = [&](const char* key, json::value_t kind, bool required) -> const json* {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) why = std::string("no \"") + key + "\"";
            return nullptr;
        }
        const bool fits = kind == json::value_t::number_float     ? it->is_number()
                          : kind == json::value_t::number_integer ? it->is_number_integer()
                                                                  : it->type() == kind;
        if (!fits) {
            why = std::string("\"") + key + "\" is of the wrong kind";
            return nullptr;
        }
        return &*it;
    };
    const json* due = field("due", json::value_t::number_integer, true);
    const json* title = why.empty() ? field("title", json::value_t::string, true) : nullptr;
    const json* message = why.empty() ? field("message", json::value_t::string, true) : nullptr;
    // From here on the three required pointers are known to be non-null.
    if (!why.empty()) return false;
    if (!due->is_number_integer() || due->get<std::int64_t>() < 0 ||
        due->get<std::int64_t>() > ticks::kMax) {
        why = "\"due\" is no date";
        return false;
    }
    // Starts from the defaults, which then stand for every optional field the entry leaves out.
    n = Notification{};
    n.due = due->get<std::int64_t>();
    n.title = title->get<std::string>();
    n.message = message->get<std::string>();
    if (const json* v = field("id", json::value_t::number_integer, false)) {
        if (!v->is_number_integer() || *v < INT32_MIN || *v > INT32_MAX) {
            why = "\"id\" is out of range";
            return false;
        }
        n.id = v->get<int>();
    }
    if (const json* v = field("delay", json::value_t::number_float, false))
        n.delay = v->get<double>();
    if (const json* v = field("icon", json::value_t::string, false)) n.icon = v->get<std::string>();
    if (const json* v = field("largeIcon", json::value_t::string, false))
        n.largeIcon = v->get<std::string>();
    if (const json* v = field("ticker", json::value_t::string, false))
        n.ticker = v->get<std::string>();
    if (const json* v = field("sound", json::value_t::boolean, false)) n.sound = v->get<bool>();
    if (const json* v = field("vibrate", json::value_t::boolean, false)) n.vibrate = v->get<bool>();
    if (const json* v = field("lights", json::value_t::boolean, false)) n.lights = v->get<bool>();
    if (const json* v = field("color", json::value_t::array, false)) {
        if (v->size() != 4 ||
            !std::all_of(v->begin(), v->end(), [](const json& c) { return c.is_number(); })) {
            why = "\"color\" is not four numbers";
            return false;
        }
        for (std::size_t i = 0; i < 4; ++i) n.color[i] = (*v)[i].get<double>();
    }
    if (!std::isfinite(n.delay)) {
        why = "\"delay\" is no number";
        return false;
    }
    // An optional field of the wrong kind does not stop the reading above, but it left a reason in
    // `why` and so rejects the whole entry here.
    return why.empty();
}

}  // namespace

LocalNotifications::LocalNotifications(const DeviceClock& clock, std::filesystem::path file,
                                       std::unique_ptr<NotificationPoster> poster)
    : clock_(clock), file_(std::move(file)), poster_(std::move(poster)) {
    Load();
}

void LocalNotifications::Load() {
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "notifications: cannot read %s; no reminder is pending\n",
                     file_.c_str());
        return;
    }
    const json doc = json::parse(body.str(), nullptr, false);
    std::string why;
    if (doc.is_discarded()) {
        why = "not JSON";
    } else if (!doc.is_object() || !doc.contains("pending") || !doc["pending"].is_array()) {
        why = "no list of pending reminders";
    }
    if (!why.empty()) {
        // Moving the file away keeps its contents from being overwritten by the next Save. If the
        // rename fails, the file stays in place and that Save replaces it.
        std::filesystem::path aside = file_;
        aside += ".damaged";
        std::filesystem::rename(file_, aside, ec);
        std::fprintf(stderr, "notifications: %s is damaged (%s); %s, no reminder is pending\n",
                     file_.c_str(), why.c_str(),
                     ec ? "it could not be set aside" : ("set aside as " + aside.string()).c_str());
        return;
    }
    bool changed = false;
    int missed = 0;
    const std::int64_t now = clock_.UtcNow();
    int index = 0;
    for (const json& entry : doc["pending"]) {
        ++index;
        Notification n;
        std::string problem;
        if (!FromJson(entry, n, problem)) {
            std::fprintf(stderr, "notifications: entry %d of %s is damaged (%s); dropped\n", index,
                         file_.c_str(), problem.c_str());
            changed = true;
        } else if (n.due <= now) {
            // A reminder due exactly now counts as missed, by the same comparison with which Poll
            // would have called it due.
            ++missed;
            changed = true;
        } else {
            pending_.push_back(std::move(n));
        }
    }
    if (missed) {
        std::fprintf(stderr,
                     "notifications: %d reminder%s fell due while the game was not running; "
                     "dropped\n",
                     missed, missed == 1 ? "" : "s");
    }
    // The file may list entries in any order. The stable sort keeps those with equal due times in
    // file order, matching how Send places them.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Notification& a, const Notification& b) { return a.due < b.due; });
    if (changed) Save();
}

void LocalNotifications::Save() {
    if (file_.empty()) return;
    json list = json::array();
    for (const Notification& n : pending_) list.push_back(ToJson(n));
    const json doc = {{"pending", std::move(list)}};
    // Writing beside the file and renaming over it means a failed write leaves the previous list
    // intact. The inner block closes the stream before the rename.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1) << '\n';
        out.flush();
        ok = static_cast<bool>(out);
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file_, ec);
    if ((!ok || ec) && !saveWarned_) {
        // Warns once per object, as Save runs after every change; the list in memory goes on
        // working.
        saveWarned_ = true;
        std::fprintf(stderr, "notifications: cannot write %s; reminders last only this run\n",
                     file_.c_str());
    }
}

void LocalNotifications::CancelAll() {
    pending_.clear();
    Save();
}

void LocalNotifications::Send(Notification n) {
    // A delay beyond the calendar waits for its last tick.
    const std::int64_t now = clock_.UtcNow();
    // The comparison is made in doubles before anything is added, because now plus a huge delay
    // would overflow 64 bits. A negative delay counts as 0, so the reminder is due at once and
    // goes out with the next Poll.
    const double room = static_cast<double>(ticks::kMax - now);
    const double delay = std::max(n.delay, 0.0) * ticks::kPerSecond;
    n.due = delay >= room ? ticks::kMax : now + std::llround(delay);
    // upper_bound finds the place after all entries with the same due time: adding 200 to 100,
    // 200, 300 puts it third, so equal ones are shown in the order they were sent.
    auto at = std::upper_bound(
        pending_.begin(), pending_.end(), n.due,
        [](std::int64_t due, const Notification& other) { return due < other.due; });
    pending_.insert(at, std::move(n));
    Save();
}

void LocalNotifications::Poll() {
    if (pending_.empty()) return;
    const std::int64_t now = clock_.UtcNow();
    // The list is sorted, so the due entries form a prefix and counting stops at the first later
    // one.
    std::size_t due = 0;
    while (due < pending_.size() && pending_[due].due <= now) ++due;
    if (due == 0) return;
    for (std::size_t i = 0; i < due; ++i) {
        std::string error;
        const bool posted = poster_ && poster_->Post(pending_[i], error);
        if (!posted) {
            std::fprintf(stderr, "notifications: \"%s\" not shown: %s\n", pending_[i].title.c_str(),
                         poster_ ? error.c_str() : "no poster");
        }
        // A failed post is recorded with posted == false and leaves the pending list like the
        // others, so it is not tried again.
        delivered_.push_back({pending_[i], now, posted});
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(due));
    // Saved once, after the whole batch. If the game dies before this, the file still holds these
    // entries, but the next Load finds them past due and drops them rather than showing them
    // twice.
    Save();
}

}  // namespace services
