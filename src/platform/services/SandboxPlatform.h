#pragma once

#include "platform/services/Services.h"
#include "platform/services/analytics/SessionStats.h"
#include "platform/services/device/Connectivity.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/http/SandboxHttp.h"
#include "platform/services/pictures/SandboxPictureDecoder.h"
#include "platform/services/settings/Settings.h"

namespace services {

// Every platform service as a sandbox, installed for as long as this lives: for tests of game
// code. Change `settings` before the code under test reads it; serve addresses with http.Serve.
struct SandboxPlatform {
    Settings settings;
    SandboxConnectivity connectivity;
    SandboxHttp http{&connectivity};
    SandboxPictureDecoder pictures;
    SandboxBridge device{nullptr, "Slipstream", "com.example.slipstream", "store"};
    SessionStats sessionStats{{}};

    SandboxPlatform() {
        Services::InstallPlatform(
            {&settings, &http, &pictures, &connectivity, &device, &sessionStats});
    }
    ~SandboxPlatform() { Services::InstallPlatform({}); }
    SandboxPlatform(const SandboxPlatform&) = delete;
    SandboxPlatform& operator=(const SandboxPlatform&) = delete;
};

}  // namespace services
