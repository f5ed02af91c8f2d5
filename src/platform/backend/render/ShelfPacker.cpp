#include "platform/backend/render/ShelfPacker.h"

namespace backend {

namespace {
// A shelf takes rectangles up to this much lower than itself before a lower one opens.
constexpr int kShelfSlack = 8;
}  // namespace

void ShelfPacker::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    nextY_ = 0;
    shelves_.clear();
}

bool ShelfPacker::Place(int width, int height, int& x, int& y, bool anyLower) {
    if (width <= 0 || height <= 0 || width > width_) return false;
    for (Shelf& s : shelves_) {
        if (height <= s.height && (anyLower || height + kShelfSlack >= s.height) &&
            s.used + width <= width_) {
            x = s.used;
            y = s.y;
            s.used += width;
            return true;
        }
    }
    if (nextY_ + height > height_) return false;
    shelves_.push_back({nextY_, height, width});
    x = 0;
    y = nextY_;
    nextY_ += height;
    return true;
}

}  // namespace backend
