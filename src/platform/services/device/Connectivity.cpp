/*
 * Judges reachability from the text of the kernel's routing tables. PlatformReachable reads the
 * IPv4 table, and the IPv6 one only if the first has no usable default route, then keeps the
 * answer for a second. A table that cannot be opened reads as empty text and so counts as having
 * no route.
 */
#include "platform/services/device/Connectivity.h"

#include <fstream>
#include <sstream>

namespace services {

namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Usable(const std::string& iface, unsigned long flags) {
    // Flags 0003 pass, as the up bit is set; 0201 does not, because the route rejects its traffic.
    return iface != "lo" && (flags & kRouteUp) && !(flags & kRouteReject);
}

}  // namespace

bool HasDefaultRouteV4(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // the column names
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string iface, destination, gateway, flags, refCnt, use, metric, mask;
        if (!(f >> iface >> destination >> gateway >> flags >> refCnt >> use >> metric >> mask))
            continue;
        if (destination == "00000000" && mask == "00000000" &&
            Usable(iface, std::strtoul(flags.c_str(), nullptr, 16)))
            return true;
    }
    return false;
}

bool HasDefaultRouteV6(const std::string& table) {
    static const std::string kAny(32, '0');
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string destination, length, source, sourceLength, nextHop, metric, refCnt, use, flags,
            iface;
        if (!(f >> destination >> length >> source >> sourceLength >> nextHop >> metric >> refCnt >>
              use >> flags >> iface))
            continue;
        if (destination == kAny && length == "00" &&
            Usable(iface, std::strtoul(flags.c_str(), nullptr, 16)))
            return true;
    }
    return false;
}

bool RouteConnectivity::PlatformReachable() {
    const auto now = std::chrono::steady_clock::now();
    // checked_ forces the first read, whatever the initial checkedAt_ compares to.
    if (checked_ && now - checkedAt_ < std::chrono::seconds(1)) return reachable_;
    checked_ = true;
    checkedAt_ = now;
    reachable_ = HasDefaultRouteV4(ReadAll(procNet_ + "/route")) ||
                 HasDefaultRouteV6(ReadAll(procNet_ + "/ipv6_route"));
    return reachable_;
}

}  // namespace services
