/*
 * Sets out the calls the game makes into the second network and the callbacks it gets back through
 * a listener. Both sides name an advert by its placement id, and a finished show also carries a
 * result.
 */
#pragma once

#include <string>

namespace services {

enum class AdNetBResult { Failed, Skipped, Finished };
const char* AdNetBResultName(AdNetBResult r);

// What the second network tells its listener. Placements load by themselves once the client
// has started.
class AdNetBListener {
  public:
    virtual ~AdNetBListener() = default;
    virtual void OnAdNetBReady(const std::string& placementId) = 0;
    virtual void OnAdNetBDidError(const std::string& message) = 0;
    virtual void OnAdNetBDidStart(const std::string& placementId) = 0;
    virtual void OnAdNetBDidFinish(const std::string& placementId, AdNetBResult result) = 0;
};

class AdNetB {
  public:
    virtual ~AdNetB() = default;
    virtual void AddListener(AdNetBListener* listener) = 0;
    // Listeners are passed as raw pointers, so one that is about to be destroyed should be removed
    // first.
    virtual void RemoveListener(AdNetBListener* listener) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;
};

}  // namespace services
