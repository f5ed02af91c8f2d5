#include "platform/backend/render/PixelArea.h"

#include <algorithm>
#include <utility>

namespace backend {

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
            if (a.width > 0 && a.height > 0 && a.y <= y0 && y1 <= a.y + a.height) {
                band.emplace_back(a.x, a.x + a.width);
            }
        }
        std::sort(band.begin(), band.end());
        std::size_t merged = 0;
        for (const auto& s : band) {
            if (merged > 0 && s.first <= band[merged - 1].second) {
                band[merged - 1].second = std::max(band[merged - 1].second, s.second);
            } else {
                band[merged++] = s;
            }
        }
        band.resize(merged);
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
