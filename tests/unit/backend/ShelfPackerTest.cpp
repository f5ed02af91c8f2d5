#include "platform/backend/render/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace backend {
namespace {

struct Box {
    int x, y, w, h;
    bool Overlaps(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

TEST(ShelfPacker, PlacesWithoutOverlapUntilFullThenAgainAfterReset) {
    ShelfPacker packer;
    packer.Reset(100, 100);
    std::vector<Box> placed;
    // Mixed heights: some share a shelf, some open one.
    const int heights[] = {20, 18, 20, 9, 30, 12, 20};
    for (int round = 0; round < 2; ++round) {
        placed.clear();
        for (int i = 0;; ++i) {
            Box b{0, 0, 30, heights[i % 7]};
            if (!packer.Place(b.w, b.h, b.x, b.y)) break;
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.x + b.w, 100);
            EXPECT_LE(b.y + b.h, 100);
            for (const Box& o : placed) ASSERT_FALSE(b.Overlaps(o)) << "box " << i;
            placed.push_back(b);
        }
        EXPECT_GE(placed.size(), 6u) << "round " << round;
        packer.Reset(100, 100);
    }
}

TEST(ShelfPacker, RefusesWhatCannotFit) {
    ShelfPacker packer;
    packer.Reset(64, 64);
    int x = -1, y = -1;
    EXPECT_FALSE(packer.Place(65, 1, x, y));
    EXPECT_FALSE(packer.Place(1, 65, x, y));
    EXPECT_FALSE(packer.Place(0, 4, x, y));
    EXPECT_EQ(x, -1);
    EXPECT_TRUE(packer.Place(64, 64, x, y));
    EXPECT_FALSE(packer.Place(1, 1, x, y));
}

// A run placed tallest first, as the UI atlas packs again: shelves that took only rectangles
// close to their height left it needing an atlas twice as tall at a quarter full.
TEST(ShelfPacker, ARunPlacedTallestFirstSharesShelves) {
    const int heights[] = {30, 20, 11, 10};
    int x = 0, y = 0;
    ShelfPacker packer;
    packer.Reset(100, 60);
    bool all = true;
    for (int h : heights) all = packer.Place(20, h, x, y) && all;
    EXPECT_FALSE(all);  // shelves of 30, 20 and 11 do not fit in 60
    packer.Reset(100, 60);
    for (int h : heights) {
        ASSERT_TRUE(packer.Place(20, h, x, y, true)) << h;
        EXPECT_EQ(y, 0);
    }
}

}  // namespace
}  // namespace backend
