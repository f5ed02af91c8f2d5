/*
 * Keeps each value in a sorted map as an int-or-string variant, whose current alternative is the
 * key's kind.
 */
#include "platform/services/store/MemoryStore.h"

namespace services {

bool MemoryStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds a string, with no conversion: after SetString("a", "7"), GetInt("a",
    // 3) returns 3.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

std::vector<StoreEntry> MemoryStore::All() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    // The map iterates in ascending key order and std::string compares bytewise, so the promised
    // order needs no sort.
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace services
