#include "platform/services/Services.h"

#include <stdexcept>

namespace services {

namespace {
KeyValueStore* gStore = nullptr;
Analytics* gAnalytics = nullptr;
}  // namespace

void Services::Install(KeyValueStore* store, Analytics* analytics) {
    gStore = store;
    gAnalytics = analytics;
}

KeyValueStore& Services::store() {
    if (!gStore) throw std::logic_error("no key-value store installed");
    return *gStore;
}

Analytics& Services::analytics() {
    if (!gAnalytics) throw std::logic_error("no analytics client installed");
    return *gAnalytics;
}

bool Services::installed() {
    return gStore && gAnalytics;
}

}  // namespace services
