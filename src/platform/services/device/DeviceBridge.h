#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

struct OpenedAddress {
    double t;  // game time when handed over
    std::string url;
};

struct SharedText {
    double t;
    std::string subject;
    std::string text;
};

// The device around the game: the browser or store for an address, the share sheet, quitting,
// and what the device calls this application.
//
// OpenUrl hands over only http and https addresses and those with the settings' store scheme;
// anything else is refused with a log line and answers false. Share puts the text where the
// player can paste it and says so in a toast. Quit asks the run to end at the end of the frame,
// cleanly, with the store closed. Every address handed over, every share and the quit request
// are kept, so that the headless runner can report them.
class DeviceBridge {
  public:
    // `clock` gives the game time for the records; `storeScheme` the extra allowed scheme.
    DeviceBridge(std::function<double()> clock, std::string productName, std::string applicationId,
                 std::string storeScheme);
    virtual ~DeviceBridge() = default;

    bool OpenUrl(const std::string& url);
    void Share(const std::string& subject, const std::string& text);
    void Quit();

    const std::string& productName() const { return productName_; }
    const std::string& applicationId() const { return applicationId_; }
    bool quitRequested() const { return quit_; }
    const std::vector<OpenedAddress>& opened() const { return opened_; }
    const std::vector<SharedText>& shared() const { return shared_; }

  protected:
    // The platform's part, after the checks: hand the address over, place the text.
    virtual void Launch(const std::string& url) = 0;
    virtual void PlaceSharedText(const std::string& text) = 0;

  private:
    std::function<double()> clock_;
    std::string productName_, applicationId_, storeScheme_;
    bool quit_ = false;
    std::vector<OpenedAddress> opened_;
    std::vector<SharedText> shared_;
};

// The desktop: addresses go to xdg-open (started with an argument list, never a shell), shared
// text to the clipboard through the function the window gives.
class DesktopBridge final : public DeviceBridge {
  public:
    DesktopBridge(std::function<double()> clock, std::string productName, std::string applicationId,
                  std::string storeScheme, std::function<void(const std::string&)> clipboard);

  protected:
    void Launch(const std::string& url) override;
    void PlaceSharedText(const std::string& text) override;

  private:
    std::function<void(const std::string&)> clipboard_;
};

// Opens nothing and places nothing: the records are all there is (the sim, tests).
class SandboxBridge final : public DeviceBridge {
  public:
    using DeviceBridge::DeviceBridge;

  protected:
    void Launch(const std::string&) override {}
    void PlaceSharedText(const std::string&) override {}
};

}  // namespace services
