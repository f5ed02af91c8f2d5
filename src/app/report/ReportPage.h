#pragma once

#include <filesystem>
#include <string>

#include "app/report/ReportData.h"

namespace app::report {

// The report as one self-contained HTML page: the page of content/report/report.html with the
// data and the charting library written into it, so it opens without a network. Returns false
// with `error` set when the template or the library cannot be read.
bool BuildReportPage(const ReportData& data, const std::filesystem::path& contentFolder,
                     std::string& page, std::string& error);

// The data as JSON that is safe inside a <script> element of the page: no "<" can end it.
std::string ScriptSafeJson(const ReportData& data);

}  // namespace app::report
