#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app::report {

// How often a level was started, completed and failed.
struct LevelCounts {
    int started = 0;
    int completed = 0;
    int failed = 0;
};

// What the publisher's report shows, gathered from one data folder.
struct ReportData {
    int sessions = 0;                                            // game starts ("GameOpened")
    std::map<int, LevelCounts> levels;                           // by level number
    std::map<std::string, std::map<std::string, int>> adsShown;  // network → kind → count
    int rewardsPaid = 0;                       // rewarded videos watched to the end
    std::map<std::string, int> promotionTaps;  // cross-promotion tap events by name
    std::map<std::string, bool> prompts;       // rated, shared, privacy accepted
    int unreadLines = 0;                       // lines that were not events
};

// Reads analytics.jsonl, ads.jsonl (when the game wrote one) and the saved prompt answers of
// `dataFolder`. A line that is not an event is counted and skipped; a missing file counts as
// none of its events.
ReportData ReadReportData(const std::filesystem::path& dataFolder);

// Folds one analytics line (status, names) into `data`; false when it is not an event.
bool AddAnalyticsLine(const std::string& line, ReportData& data);
// Folds one advert record (network, kind, result) into `data`; false when it is not one.
bool AddAdLine(const std::string& line, ReportData& data);

}  // namespace app::report
