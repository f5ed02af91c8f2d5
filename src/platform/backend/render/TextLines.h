#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace backend {

// Breaks text into lines no wider than maxWidth at its spaces, keeping its own line breaks.
// A word wider than a line gets a line of its own rather than being cut. `width` measures a
// piece of text in the same units as maxWidth.
std::string BreakLines(std::string_view text, float maxWidth,
                       const std::function<float(const std::string&)>& width);

}  // namespace backend
