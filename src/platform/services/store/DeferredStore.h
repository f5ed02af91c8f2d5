#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/store/KeyValueStore.h"

namespace services {

// A store that is still being made elsewhere (a fresh data folder's file, on a thread of its
// own): `ready` hands it over at the first call, or when this one goes unused, so that its
// making waits on the disk beside the game's start and not before it.
class DeferredStore final : public KeyValueStore {
  public:
    explicit DeferredStore(std::function<std::unique_ptr<KeyValueStore>()> ready)
        : ready_(std::move(ready)) {}
    ~DeferredStore() override { Get(); }

    bool HasKey(const std::string& key) const override { return Get().HasKey(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return Get().GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { Get().SetInt(key, value); }
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override {
        return Get().GetString(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Get().SetString(key, value);
    }
    std::vector<StoreEntry> All() const override { return Get().All(); }

  private:
    KeyValueStore& Get() const {
        if (!store_) store_ = ready_();
        return *store_;
    }

    std::function<std::unique_ptr<KeyValueStore>()> ready_;
    mutable std::unique_ptr<KeyValueStore> store_;
};

}  // namespace services
