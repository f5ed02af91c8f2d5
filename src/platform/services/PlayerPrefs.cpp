/*
 * Forwards each call to the key-value store that Services holds at that moment. No state is kept
 * here, so a newly installed store serves the very next call, and with none installed the call
 * throws std::logic_error.
 */
#include "platform/services/PlayerPrefs.h"

#include "platform/services/Services.h"
#include "platform/services/store/KeyValueStore.h"

namespace services {

bool PlayerPrefs::HasKey(const std::string& key) {
    return Services::store().HasKey(key);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Services::store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Services::store().SetInt(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Services::store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Services::store().SetString(key, value);
}

}  // namespace services
