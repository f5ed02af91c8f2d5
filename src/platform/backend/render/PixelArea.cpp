/*
 * Integer rectangle arithmetic on window pixels: cutting one rectangle out of another, and turning
 * a list that may overlap into one that does not. The union sweeps upward over the distinct bottom
 * and top edges, merges the columns covered between two neighbouring edges, then stretches the
 * rectangles it put out last or starts new ones.
 */
#include "platform/backend/render/PixelArea.h"

#include <algorithm>
#include <utility>

namespace backend {

void AppendOutside(const PixelArea& a, const PixelArea& cut, std::vector<PixelArea>& out) {
    const int x0 = std::max(a.x, cut.x), x1 = std::min(a.x + a.width, cut.x + cut.width);
    const int y0 = std::max(a.y, cut.y), y1 = std::min(a.y + a.height, cut.y + cut.height);
    if (x1 <= x0 || y1 <= y0) {
        out.push_back(a);
        return;
    }
    // Below and above it, the whole width; beside it, its rows alone.
    const PixelArea parts[4] = {{a.x, a.y, a.width, y0 - a.y},
                                {a.x, y1, a.width, a.y + a.height - y1},
                                {a.x, y0, x0 - a.x, y1 - y0},
                                {x1, y0, a.x + a.width - x1, y1 - y0}};
    // With `a` {0,0,10,10} and `cut` {2,3,4,5} the parts are {0,0,10,3}, {0,8,10,2}, {0,3,2,5} and
    // {6,3,4,5}; where `cut` reaches an edge of `a`, that side's part has no size and is dropped.
    for (const PixelArea& p : parts) {
        if (p.width > 0 && p.height > 0) out.push_back(p);
    }
}

// `areas` must not be the list an earlier call on this object returned, as that is cleared before
// `areas` is read again.
const std::vector<PixelArea>& PixelUnion::Of(const std::vector<PixelArea>& areas) {
    std::vector<int>& rows = rows_;
    rows.clear();
    for (const PixelArea& a : areas) {
        if (a.width <= 0 || a.height <= 0) continue;
        rows.push_back(a.y);
        rows.push_back(a.y + a.height);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<PixelArea>& out = out_;
    out.clear();
    auto &spans = spans_, &band = band_;
    spans.clear();
    std::size_t open = 0;  // where the areas of the band being grown start in `out`
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const int y0 = rows[i], y1 = rows[i + 1];
        band.clear();
        for (const PixelArea& a : areas) {
            // No area starts or ends between neighbouring edges, so each covers the band's full
            // height or none of it.
            if (a.width > 0 && a.height > 0 && a.y <= y0 && y1 <= a.y + a.height) {
                band.emplace_back(a.x, a.x + a.width);
            }
        }
        std::sort(band.begin(), band.end());
        std::size_t merged = 0;
        // Merges in place, touching spans too: (0,4), (4,6), (9,12) become (0,6), (9,12).
        for (const auto& s : band) {
            if (merged > 0 && s.first <= band[merged - 1].second) {
                band[merged - 1].second = std::max(band[merged - 1].second, s.second);
            } else {
                band[merged++] = s;
            }
        }
        band.resize(merged);
        // After an empty band `open` is the end of `out`, so emptiness is tested before out[open]
        // is read.
        if (band == spans && !band.empty() && out[open].y + out[open].height == y0) {
            for (std::size_t k = open; k < out.size(); ++k) out[k].height += y1 - y0;
            continue;
        }
        spans = band;
        open = out.size();
        for (const auto& s : band) out.push_back({s.first, y0, s.second - s.first, y1 - y0});
    }
    return out;
}

}  // namespace backend
