/*
 * Turns a data folder's event logs and saved answers into the counts of one ReportData. Each log
 * is read line by line and passed to its own folding function, which either adds to the counts or
 * rejects the line. A rejected line raises `unreadLines` and reading goes on. The prompt answers
 * come from the saved store instead.
 */
#include "app/report/ReportData.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/store/SqliteStore.h"

namespace app::report {

namespace {

using nlohmann::json;

// The level number at the end of a page event such as "My_LevelFail12", or 0.
int LevelOf(const std::string& name, const std::string& prefix) {
    // A name equal to the bare prefix has no number and gives 0.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int level = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, level);
    // The digits must run to the end of the name: "My_LevelFail12" gives 12, while
    // "My_LevelFail12b", a zero or a number too large for int gives 0.
    return error == std::errc() && end == last && level > 0 ? level : 0;
}

bool IsPromotionTap(const std::string& name) {
    return name.find("Clicked") != std::string::npos;
}

// `add` returns false for a line it rejects. Empty lines are passed over uncounted, and a file
// that cannot be opened yields no lines.
template <typename Add>
void ReadLines(const std::filesystem::path& file, ReportData& data, Add add) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && !add(line, data)) ++data.unreadLines;
    }
}

}  // namespace

bool AddAnalyticsLine(const std::string& line, ReportData& data) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // fails the next test.
    const json event = json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("names") || !event["names"].is_array() ||
        event["names"].empty() || !event["names"][0].is_string())
        return false;
    const std::string name = event["names"][0].get<std::string>();
    // The first matching branch takes the event. LevelOf's 0 counts as no match and falls through
    // to the next. A well-formed event that matches none still returns true, so it is not counted
    // as unread.
    if (name == "AdscriptScene" && event["names"].size() > 1 && event["names"][1] == "GameOpened")
        ++data.sessions;
    else if (const int level = LevelOf(name, "My_InGame"))
        ++data.levels[level].started;
    else if (const int done = LevelOf(name, "My_LevelComplete"))
        ++data.levels[done].completed;
    else if (const int lost = LevelOf(name, "My_LevelFail"))
        ++data.levels[lost].failed;
    else if (IsPromotionTap(name))
        ++data.promotionTaps[name];
    return true;
}

bool AddAdLine(const std::string& line, ReportData& data) {
    const json record = json::parse(line, nullptr, false);
    if (!record.is_object() || !record.contains("network") || !record["network"].is_string() ||
        !record.contains("kind") || !record["kind"].is_string())
        return false;
    const std::string kind = record["kind"].get<std::string>();
    // Counts every accepted record as shown, whatever its result; new networks and kinds start
    // from zero.
    ++data.adsShown[record["network"].get<std::string>()][kind];
    if (kind == "rewarded" && record.value("result", "") == "finished") ++data.rewardsPaid;
    return true;
}

ReportData ReadReportData(const std::filesystem::path& dataFolder) {
    ReportData data;
    ReadLines(dataFolder / "analytics.jsonl", data, AddAnalyticsLine);
    ReadLines(dataFolder / "ads.jsonl", data, AddAdLine);
    // Without a store file, or when it does not open, `prompts` stays empty, which differs from
    // answers that are present and false.
    if (std::filesystem::exists(dataFolder / services::SqliteStore::kFileName)) {
        auto opened = services::SqliteStore::Open(dataFolder);
        if (opened.store) {
            // A missing key reads as 0, and just the value 1 counts as yes.
            data.prompts["rated"] = opened.store->GetInt("ratedone", 0) == 1;
            data.prompts["shared"] = opened.store->GetInt("sharedone", 0) == 1;
            data.prompts["privacyAccepted"] = opened.store->GetInt("firstTime", 0) == 1;
        }
    }
    return data;
}

}  // namespace app::report
