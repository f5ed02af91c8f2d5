#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/render/MappedFile.h"
#include "platform/backend/render/UiAtlas.h"
#include "platform/engine/ui/Graphic.h"

namespace backend {

// How a Text is to be set. Lines are broken on the canvas, at the text's own font size and
// its rect's width, so they break alike in every window; then drawn at the window's pixel size.
struct TextStyle {
    int pixelSize = 32;
    int fontSize = 32;  // canvas units
    int wrapWidth = 0;  // canvas units; 0: only at the text's own line breaks
    int lineAlign = TTF_WRAPPED_ALIGN_CENTER;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// Strings drawn with DejaVu Sans through SDL_ttf, one picture per Text component, drawn again
// only when its string or style changes; the UI puts them in its atlas. White glyphs: the UI
// tints them with the text colour.
class TextCache {
  public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr when there is nothing to draw (empty string, no font).
    const PixelImage* Get(const engine::Text& text, const TextStyle& style);
    // Frees strings not drawn for a while.
    void NextFrame();
    // Width and height of one line of `text` set at `fontSize`, in canvas units, as lines are
    // broken; nothing when the font cannot be opened.
    std::optional<engine::Vec2> LineSize(const std::string& text, int fontSize, bool bold);

  private:
    struct Entry {
        std::weak_ptr<const engine::Object> owner;
        std::string text;
        TextStyle style;
        PixelImage pixels;
        long lastUsed = 0;
    };
    TTF_Font* Font(bool bold, int pixelSize);
    void Draw(Entry& entry);

    bool ttfReady_ = false;
    MappedFile faces_[2];  // regular, bold; every size of a face reads the one mapping
    bool faceWarned_[2] = {false, false};
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::unordered_map<const engine::Text*, Entry> entries_;
    long frame_ = 0;
};

}  // namespace backend
