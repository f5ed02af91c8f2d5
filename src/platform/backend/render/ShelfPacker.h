#pragma once

#include <vector>

namespace backend {

// Places rectangles in an area row by row ("shelves"), each shelf as tall as the first
// rectangle that opened it. Nothing is freed on its own: the owner starts over with Reset and
// places again what it still needs.
class ShelfPacker {
  public:
    void Reset(int width, int height);
    // False, leaving x and y alone, when no shelf has room and no new one fits. A shelf takes
    // rectangles a little lower than itself; `anyLower`, for rectangles placed tallest first,
    // lets it take any that are no taller, which packs such a run the tightest.
    bool Place(int width, int height, int& x, int& y, bool anyLower = false);

  private:
    struct Shelf {
        int y, height, used;
    };
    int width_ = 0, height_ = 0;
    int nextY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace backend
