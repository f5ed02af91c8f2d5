#pragma once

#include <string>
#include <variant>
#include <vector>

namespace services {

// One saved value: a 32-bit signed int or a string.
struct StoreEntry {
    std::string key;
    std::variant<int, std::string> value;

    bool operator==(const StoreEntry&) const = default;
};

// The game's saved state: string keys, each holding an int or a string. Setting a key replaces
// both its value and its kind. Implementations are not thread-safe: use one from one thread.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The value of an int key; defaultValue if the key is absent or holds a string.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // The value of a string key; defaultValue if the key is absent or holds an int.
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Every key, sorted by key (bytewise).
    virtual std::vector<StoreEntry> All() const = 0;
};

}  // namespace services
