#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/http/Http.h"

namespace services {

class Connectivity;
struct CurlLibrary;
struct Settings;

// Http on libcurl's multi interface: Poll moves every transfer on without waiting. Redirects
// may lead to http and https addresses only, never to a local file. libcurl is loaded with the
// first transfer.
class CurlHttp final : public Http {
  public:
    // The timeouts and body limits come from `settings`, read at each Get.
    CurlHttp(const Settings& settings, Connectivity* connectivity);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    std::shared_ptr<const HttpTransfer> Get(const std::string& url, BodyKind kind,
                                            Done done = {}) override;
    void Poll() override;
    int inFlight() const override { return static_cast<int>(transfers_.size()); }

    struct Running;  // one easy handle and what it has gathered (CurlHttp.cpp)

  private:
    void Finish(Running& r, const std::string& error);
    // The library with this service's multi handle made, or nullptr when it cannot be had.
    const CurlLibrary* Curl();

    const Settings& settings_;
    Connectivity* connectivity_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Running>> transfers_;
};

}  // namespace services
