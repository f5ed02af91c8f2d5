/*
 * Runs the `report` command: it resolves the data folder, gathers the figures, builds the page in
 * memory and writes it out. The output file is opened after the page has been built, so a failure
 * up to then leaves an earlier report as it was. The path goes to standard output and messages to
 * standard error.
 */
#include "app/report/ReportCommand.h"

#include <cstdio>
#include <fstream>

#include "app/ContentFolder.h"
#include "app/report/ReportData.h"
#include "app/report/ReportPage.h"
#include "platform/services/store/DataFolder.h"

namespace app::report {

int RunReport(const std::string& dataDir, const std::string& contentDir, std::string output) {
    const std::filesystem::path folder = services::ResolveDataFolder(dataDir);
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "slipstream report: no data folder %s\n", folder.c_str());
        return 1;
    }
    const ReportData data = ReadReportData(folder);
    // Unreadable lines cost a message but not the report.
    if (data.unreadLines > 0)
        std::fprintf(stderr, "slipstream report: skipped %d lines that are not events\n",
                     data.unreadLines);
    std::string page, error;
    if (!BuildReportPage(data, FindContent(contentDir), page, error)) {
        std::fprintf(stderr, "slipstream report: %s\n", error.c_str());
        return 1;
    }
    if (output.empty()) output = (folder / "report.html").string();
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << page;
    // Closing flushes what is still buffered, so a write that fails late, as on a full disk, shows
    // in the check below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "slipstream report: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}

}  // namespace app::report
