/*
 * Holds the three client pointers, which are set together and not owned, and turns the second
 * network's results into text. Each accessor throws std::logic_error while its pointer is null, so
 * callers that can run without adverts should ask installed() first, which needs all three.
 */
#include "platform/services/ads/AdNetworks.h"

#include <stdexcept>

#include "platform/services/ads/AdNetB.h"

namespace services {

namespace {
AdNetA* gA = nullptr;
AdNetB* gB = nullptr;
AdNetC* gC = nullptr;
}  // namespace

void AdNetworks::Install(AdNetA* a, AdNetB* b, AdNetC* c) {
    gA = a;
    gB = b;
    gC = c;
}

bool AdNetworks::installed() {
    return gA && gB && gC;
}

AdNetA& AdNetworks::A() {
    if (!gA) throw std::logic_error("no AdNetA client installed");
    return *gA;
}

AdNetB& AdNetworks::B() {
    if (!gB) throw std::logic_error("no AdNetB client installed");
    return *gB;
}

AdNetC& AdNetworks::C() {
    if (!gC) throw std::logic_error("no AdNetC client installed");
    return *gC;
}

const char* AdNetBResultName(AdNetBResult r) {
    switch (r) {
        case AdNetBResult::Failed:
            return "Failed";
        case AdNetBResult::Skipped:
            return "Skipped";
        case AdNetBResult::Finished:
            return "Finished";
    }
    // Reached only by a value outside the enum, which then reads as a failure.
    return "Failed";
}

}  // namespace services
