/*
 * Plays back canned HTTP answers with the same timing rules as a real service. Get records the
 * address and queues a copy of its answer; Poll counts down, moves finished entries off the queue
 * and only then runs callbacks, so these may call Get.
 */
#include "platform/services/http/SandboxHttp.h"

#include "platform/services/device/Connectivity.h"

namespace services {

std::shared_ptr<const HttpTransfer> SandboxHttp::Get(const std::string& url, BodyKind kind,
                                                     Done done) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = url;
    transfer->kind = kind;
    requested_.push_back(url);
    auto it = answers_.find(url);
    // The copy is taken now, so a later Serve for the same address does not alter a transfer
    // already pending.
    Answer answer = it != answers_.end() ? it->second : Answer{0, "", "connection refused", 1};
    pending_.push_back({transfer, std::move(answer), std::move(done)});
    return transfer;
}

void SandboxHttp::Poll() {
    std::vector<Pending> finished;
    const bool offline = connectivity_ && !connectivity_->Reachable();
    for (auto it = pending_.begin(); it != pending_.end();) {
        // With polls = 3 the third Poll finishes the transfer; 1, 0 or less finishes it at the
        // first.
        if (offline || --it->answer.polls <= 0) {
            finished.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : finished) {
        HttpTransfer& t = *p.transfer;
        t.done = true;
        t.status = offline ? 0 : p.answer.status;
        if (offline) {
            t.error = "the device is offline";
        } else if (!p.answer.error.empty()) {
            t.error = p.answer.error;
        } else if (t.status < 200 || t.status > 299) {
            t.error = "HTTP status " + std::to_string(t.status);
        } else {
            t.body = p.answer.body;
        }
        if (p.done) p.done(t);
    }
}

}  // namespace services
