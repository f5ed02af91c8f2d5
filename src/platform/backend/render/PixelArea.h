#pragma once

#include <utility>
#include <vector>

namespace backend {

// A part of the window in pixels, rows counted from the bottom as GL counts them.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelArea&) const = default;
};

// Appends what of `a` lies outside `cut`: up to four areas, which do not overlap.
void AppendOutside(const PixelArea& a, const PixelArea& cut, std::vector<PixelArea>& out);

// The pixels that some of a list of areas cover, as areas that do not overlap: bands of rows in
// which the same columns are covered, each cut where the columns are not. It keeps its working
// lists, so a union taken every frame allocates nothing once they have grown.
class PixelUnion {
  public:
    // Valid until the next call.
    const std::vector<PixelArea>& Of(const std::vector<PixelArea>& areas);

  private:
    std::vector<int> rows_;
    // The columns covered in the band being grown, and in the band of the rows just read.
    std::vector<std::pair<int, int>> spans_, band_;
    std::vector<PixelArea> out_;
};

}  // namespace backend
