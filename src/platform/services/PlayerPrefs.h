#pragma once

#include <string>

namespace services {

// The game's one way to the saved state: reads and writes go straight to the installed store.
class PlayerPrefs {
  public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
};

}  // namespace services
