#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace services {

enum class ProgressionStatus { Start, Complete, Fail };

struct ProgressionEvent {
    double t;  // game time when sent
    ProgressionStatus status;
    std::vector<std::string> names;  // one or two progression names
    int score;
};

const char* StatusName(ProgressionStatus s);

// The analytics client: progression events. Every client keeps what it sent, so that the
// headless runner can report it.
class Analytics {
  public:
    explicit Analytics(std::function<double()> clock) : clock_(std::move(clock)) {}
    virtual ~Analytics() = default;

    virtual void Initialize() {}
    void AddProgressionEvent(ProgressionStatus status, const std::string& name1,
                             const std::string& name2 = "", int score = 0);
    const std::vector<ProgressionEvent>& sent() const { return sent_; }

  protected:
    virtual void Deliver(const ProgressionEvent&) {}

  private:
    std::function<double()> clock_;
    std::vector<ProgressionEvent> sent_;
};

// Appends each event as one JSON line to a file in the data folder.
class JsonlAnalytics : public Analytics {
  public:
    JsonlAnalytics(std::function<double()> clock, std::filesystem::path file);

  protected:
    void Deliver(const ProgressionEvent& e) override;

  private:
    std::filesystem::path file_;
    bool warned_ = false;
};

}  // namespace services
