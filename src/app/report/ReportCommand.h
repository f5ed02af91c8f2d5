#pragma once

#include <string>

namespace app::report {

// `slipstream report`: writes the publisher's page for a data folder to `output` (default:
// report.html in the data folder) and says where. 0 on success, 1 when it cannot.
int RunReport(const std::string& dataDir, const std::string& contentDir, std::string output);

}  // namespace app::report
