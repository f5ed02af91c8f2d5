#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/store/KeyValueStore.h"

namespace services {

// A KeyValueStore that lives in memory only (unit tests, or a fallback when no file can be used).
class MemoryStore final : public KeyValueStore {
  public:
    MemoryStore() = default;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::vector<StoreEntry> All() const override;

  private:
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace services
