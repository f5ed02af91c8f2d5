#pragma once

#include <vector>

namespace backend {

// Places rectangles in an area row by row ("shelves"), each shelf as tall as the first
// rectangle that opened it. Nothing is freed on its own: the owner starts over with Reset and
// places again what it still needs.
class ShelfPacker {
  public:
    void Reset(int width, int height);
    // False, leaving x and y alone, when no shelf has room and no new one fits.
    bool Place(int width, int height, int& x, int& y);

  private:
    struct Shelf {
        int y, height, used;
    };
    int width_ = 0, height_ = 0;
    int nextY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace backend
