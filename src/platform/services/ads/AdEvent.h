#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// One event of an ad-network client: handlers subscribe in order and are called in that
// order. A client may watch subscriptions (the sandbox records them as calls).
template <typename... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    explicit AdEvent(std::string name = "") : name_(std::move(name)) {}

    void Subscribe(Handler h) {
        if (watcher_) watcher_(name_);
        handlers_.push_back(std::move(h));
    }
    void Raise(Args... args) const {
        // A handler may subscribe more; those wait for the next raise.
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) handlers_[i](args...);
    }
    std::size_t subscribers() const { return handlers_.size(); }
    const std::string& name() const { return name_; }
    void Watch(std::function<void(const std::string&)> watcher) { watcher_ = std::move(watcher); }

  private:
    std::string name_;
    std::vector<Handler> handlers_;
    std::function<void(const std::string&)> watcher_;
};

}  // namespace services
