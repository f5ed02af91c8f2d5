#pragma once

#include <chrono>
#include <string>

namespace services {

// Whether the device can reach the internet, as the platform reports it; no server is probed.
// SetOffline(true) (the --offline option, the sim's `net offline`) makes it unreachable
// whatever the platform says, and every HTTP transfer fails at once while it is.
class Connectivity {
  public:
    virtual ~Connectivity() = default;

    bool Reachable() { return !offline_ && PlatformReachable(); }
    void SetOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }

  protected:
    virtual bool PlatformReachable() = 0;

  private:
    bool offline_ = false;
};

// Reachable while the machine has a default route, over IPv4 (/proc/net/route) or IPv6
// (/proc/net/ipv6_route). The tables are read again at most once a second.
class RouteConnectivity final : public Connectivity {
  public:
    // The tables' folder; another one for tests.
    explicit RouteConnectivity(std::string procNet = "/proc/net") : procNet_(std::move(procNet)) {}

  protected:
    bool PlatformReachable() override;

  private:
    std::string procNet_;
    std::chrono::steady_clock::time_point checkedAt_{};
    bool checked_ = false;
    bool reachable_ = false;
};

// Reachable unless set offline: the sim's device, which the script alone steers.
class SandboxConnectivity final : public Connectivity {
  protected:
    bool PlatformReachable() override { return true; }
};

// True when a routing table in the form of /proc/net/route (IPv4) or /proc/net/ipv6_route
// names a default route that is up.
bool HasDefaultRouteV4(const std::string& table);
bool HasDefaultRouteV6(const std::string& table);

}  // namespace services
