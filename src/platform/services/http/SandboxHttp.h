#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/http/Http.h"

namespace services {

class Connectivity;

// HTTP without a network, for tests: answers come from a table of addresses, after a number
// of polls. An address not in the table fails as a refused connection would; while the device
// is offline every transfer fails at the next poll.
class SandboxHttp final : public Http {
  public:
    struct Answer {
        long status = 200;
        std::string body;
        std::string error;  // not empty: the transfer fails with this text
        int polls = 1;      // polls until it finishes
    };

    explicit SandboxHttp(Connectivity* connectivity = nullptr) : connectivity_(connectivity) {}

    void Serve(const std::string& url, Answer answer) { answers_[url] = std::move(answer); }
    // Every address asked for, in order.
    const std::vector<std::string>& requested() const { return requested_; }

    std::shared_ptr<const HttpTransfer> Get(const std::string& url, BodyKind kind,
                                            Done done = {}) override;
    void Poll() override;
    int inFlight() const override { return static_cast<int>(pending_.size()); }

  private:
    struct Pending {
        std::shared_ptr<HttpTransfer> transfer;
        Answer answer;
        Done done;
    };
    Connectivity* connectivity_;
    std::map<std::string, Answer> answers_;
    std::vector<Pending> pending_;
    std::vector<std::string> requested_;
};

}  // namespace services
