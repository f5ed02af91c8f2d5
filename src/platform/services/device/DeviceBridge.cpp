/*
 * Checks, records and carries out what the game asks of the device. The base class does the checks
 * and the records, then calls the virtual Launch or PlaceSharedText for the platform's part. The
 * desktop version starts a child process for an address and remembers its pid, so that a later
 * launch can reap it.
 */
#include "platform/services/device/DeviceBridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/services/device/Toasts.h"
#include "platform/services/http/Http.h"

extern char** environ;

namespace services {

namespace {

// Children that went to the browser; reaped when they have finished.
std::vector<pid_t> gLaunched;

void ReapFinished() {
    // With WNOHANG, waitpid answers 0 for a child still running, which stays listed; a finished
    // child, or an error, drops the entry.
    std::erase_if(gLaunched, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

DeviceBridge::DeviceBridge(std::function<double()> clock, std::string productName,
                           std::string applicationId, std::string storeScheme)
    : clock_(std::move(clock)),
      productName_(std::move(productName)),
      applicationId_(std::move(applicationId)),
      storeScheme_(std::move(storeScheme)) {
    // The lambda takes unsigned char because tolower is undefined for negative values.
    std::transform(storeScheme_.begin(), storeScheme_.end(), storeScheme_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

bool DeviceBridge::OpenUrl(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    // Without the empty test, an unset store scheme would match an address whose scheme came back
    // empty.
    const bool allowed =
        scheme == "http" || scheme == "https" || (!storeScheme_.empty() && scheme == storeScheme_);
    // A space or a control character has no place in an address handed to another program.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (!allowed || !clean) {
        std::fprintf(stderr, "open: refused \"%s\": only http, https%s%s addresses are opened\n",
                     url.c_str(), storeScheme_.empty() ? "" : " and ", storeScheme_.c_str());
        return false;
    }
    // Recorded before the launch: true means that the address passed the checks, not that a
    // browser started.
    opened_.push_back({clock_ ? clock_() : 0.0, url});
    Launch(url);
    return true;
}

void DeviceBridge::Share(const std::string& subject, const std::string& text) {
    // Read once, so that the record and the toast carry the same time.
    const double t = clock_ ? clock_() : 0.0;
    shared_.push_back({t, subject, text});
    PlaceSharedText(text);
    Toasts::Post(t, "Copied to the clipboard: paste it to share");
}

void DeviceBridge::Quit() {
    quit_ = true;
}

DesktopBridge::DesktopBridge(std::function<double()> clock, std::string productName,
                             std::string applicationId, std::string storeScheme,
                             std::function<void(const std::string&)> clipboard)
    : DeviceBridge(std::move(clock), std::move(productName), std::move(applicationId),
                   std::move(storeScheme)),
      clipboard_(std::move(clipboard)) {}

void DesktopBridge::Launch(const std::string& url) {
    ReapFinished();
    // argv needs writable char pointers, so the program name and address are copied into local
    // strings that outlive the spawn call.
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, so the message uses err
    // instead of errno.
    const int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (err != 0) {
        std::fprintf(stderr, "open: cannot start xdg-open for %s: %s\n", url.c_str(),
                     std::strerror(err));
        return;
    }
    gLaunched.push_back(pid);
}

void DesktopBridge::PlaceSharedText(const std::string& text) {
    if (clipboard_) clipboard_(text);
}

}  // namespace services
