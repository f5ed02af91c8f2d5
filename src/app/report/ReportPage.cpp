/*
 * Builds the report as a single HTML text by filling two marks in a template, one with the
 * charting library and one with the data as JSON. The template and the library are read from the
 * content's report folder. A file that cannot be read, or a template that lacks a mark, makes the
 * build fail with a message. The page is passed back in memory; writing it is left to the caller.
 */
#include "app/report/ReportPage.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app::report {

namespace {

using nlohmann::json;

// Both marks must stand in the template exactly as spelled here, or the page is refused.
constexpr const char* kDataMark = "@REPORT_DATA@";
constexpr const char* kLibraryMark = "@CHART_LIBRARY@";

bool ReadWhole(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Replaces the first occurrence and leaves later ones; false means the mark was not found and the
// page is unchanged.
bool ReplaceOnce(std::string& page, const std::string& mark, const std::string& with) {
    const size_t at = page.find(mark);
    if (at == std::string::npos) return false;
    page.replace(at, mark.size(), with);
    return true;
}

}  // namespace

std::string ScriptSafeJson(const ReportData& data) {
    // Built by hand as a list of objects, in ascending level order because the source is a
    // std::map.
    json levels = json::array();
    for (const auto& [level, counts] : data.levels) {
        levels.push_back({{"level", level},
                          {"started", counts.started},
                          {"completed", counts.completed},
                          {"failed", counts.failed}});
    }
    const json all = {{"sessions", data.sessions},           {"levels", levels},
                      {"adsShown", data.adsShown},           {"rewardsPaid", data.rewardsPaid},
                      {"promotionTaps", data.promotionTaps}, {"prompts", data.prompts},
                      {"unreadLines", data.unreadLines}};
    // Names come from outside files: broken UTF-8 is replaced, and "<" is escaped so that no
    // text can close the script element it stands in.
    std::string text = all.dump(-1, ' ', false, json::error_handler_t::replace);
    std::string safe;
    safe.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            safe += "\\u003c";
        else
            safe += c;
    }
    return safe;
}

bool BuildReportPage(const ReportData& data, const std::filesystem::path& contentFolder,
                     std::string& page, std::string& error) {
    const std::filesystem::path folder = contentFolder / "report";
    std::string library;
    // The template is read straight into `page`, so after a failure the caller's string may hold a
    // partly filled page and should not be used.
    if (!ReadWhole(folder / "report.html", page) || !ReadWhole(folder / "chart.umd.js", library)) {
        error = folder.string() + ": the report's page or its charting library cannot be read";
        return false;
    }
    // The library is inlined as it is; it holds no "</script" of its own.
    if (library.find("</script") != std::string::npos ||
        !ReplaceOnce(page, kLibraryMark, library) ||
        !ReplaceOnce(page, kDataMark, ScriptSafeJson(data))) {
        error = (folder / "report.html").string() + ": not a report page";
        return false;
    }
    return true;
}

}  // namespace app::report
