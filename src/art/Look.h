#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace art {

// One look object from content, read over its section of the default looks. A field that is
// missing, of the wrong type or out of range falls through to the defaults, then to the value
// the caller built in.
class Look {
  public:
    // `section` names where in the default looks to read, such as "tunnel" or "obstacles/gate".
    Look(const nlohmann::json& given, std::string_view section);

    engine::Color Color(const char* key, engine::Color builtin) const;
    int Int(const char* key, int builtin, int lo, int hi) const;
    bool Bool(const char* key, bool builtin) const;
    // One of `allowed` (a list separated by '|').
    std::string Choice(const char* key, std::string_view allowed, std::string builtin) const;

  private:
    const nlohmann::json* Field(const nlohmann::json* from, const char* key) const;

    const nlohmann::json* given_;
    const nlohmann::json* defaults_;
};

// The default looks loaded from content (an empty object until then).
const nlohmann::json& DefaultLooks();

}  // namespace art
