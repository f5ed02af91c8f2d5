#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace scenes {

// Reads JSON text in one pass, several times faster than the library's parser, into the very
// document that parser makes. Takes only what it can read exactly as the library does; for
// anything else (a fault, a \u escape, a number beyond 64 bits or out of a double's range,
// nesting deeper than `maxDepth`) it gives nothing, and the library's parser reads the text and
// names the fault.
std::optional<nlohmann::json> ReadPlainJson(std::string_view text, int maxDepth);

}  // namespace scenes
