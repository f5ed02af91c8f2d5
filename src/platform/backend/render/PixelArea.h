#pragma once

namespace backend {

// A part of the window in pixels, rows counted from the bottom as GL counts them.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace backend
