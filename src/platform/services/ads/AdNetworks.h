#pragma once

namespace services {

class AdNetA;
class AdNetB;
class AdNetC;

// The three ad-network clients the game talks to, installed by the app before any scene is
// built. Without them (a unit test of a page) the ad manager leaves the networks alone.
class AdNetworks {
  public:
    static void Install(AdNetA* a, AdNetB* b, AdNetC* c);
    static bool installed();
    static AdNetA& A();
    static AdNetB& B();
    static AdNetC& C();
};

}  // namespace services
