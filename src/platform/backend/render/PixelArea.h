#pragma once

#include <vector>

namespace backend {

// A part of the window in pixels, rows counted from the bottom as GL counts them.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelArea&) const = default;
};

// The pixels that some of `areas` cover, as areas that do not overlap: bands of rows in which
// the same columns are covered, each cut where the columns are not.
std::vector<PixelArea> UnionOf(const std::vector<PixelArea>& areas);

}  // namespace backend
