/*
 * Turns a text's string and style into a picture of white glyphs and keeps it until either
 * changes. Get finds the entry by the text's address, checks that object, string and style still
 * match, and otherwise has Draw render it anew. Draw and LineSize share the fonts that Font opens
 * on demand, one per weight and clamped size. NextFrame is the clock by which unused pictures are
 * dropped, while fonts stay open until the cache is destroyed.
 */
#include "platform/backend/render/TextCache.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend/render/TextLines.h"
#include "platform/backend/render/Texture.h"

namespace backend {

namespace {

constexpr const char* kFaces[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr long kKeepFrames = 300;
constexpr int kMaxPixelSize = 512;

// Compares control blocks, since a new text may sit at a destroyed one's address. Its entry would
// otherwise keep an expired owner and be swept while still in use.
bool SameOwner(const std::weak_ptr<const engine::Object>& a, const engine::Text& text) {
    const std::weak_ptr<const engine::Object> b = text.weak_from_this();
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextCache::TextCache() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) std::fprintf(stderr, "text: %s; no text is drawn\n", TTF_GetError());
}

TextCache::~TextCache() {
    // Fonts read from the mapped faces, so they are closed before those members go, and before
    // TTF_Quit.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold, int pixelSize) {
    auto [it, added] = fonts_.try_emplace({bold, pixelSize}, nullptr);
    // A failed attempt stays stored as null, so that size is not opened again.
    if (!added) return it->second;
    MappedFile& face = faces_[bold];
    // The system's fonts are replaced whole when updated, never rewritten in place, so the
    // mapping stays good while the game runs.
    if (face.empty()) face.Open(kFaces[bold]);
    if (!face.empty()) {
        // The stream reads the mapping without copying it; the 1 below makes the font close the
        // stream, not the mapping.
        SDL_RWops* rw = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
        it->second = TTF_OpenFontRW(rw, 1, pixelSize);
    }
    if (!it->second && !faceWarned_[bold]) {
        faceWarned_[bold] = true;
        std::fprintf(stderr, "font %s: %s; its text is not drawn\n", kFaces[bold],
                     face.empty() ? "cannot be read" : TTF_GetError());
    }
    if (it->second) TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
    return it->second;
}

const PixelImage* TextCache::Get(const engine::Text& text, const TextStyle& style) {
    if (!ttfReady_ || text.text.empty()) return nullptr;
    Entry& entry = entries_[&text];
    entry.lastUsed = frame_;
    // A string that failed to draw is not tried again until it changes.
    const bool current =
        SameOwner(entry.owner, text) && entry.text == text.text && entry.style == style;
    if (!current) {
        entry.owner = text.weak_from_this();
        entry.text = text.text;
        entry.style = style;
        Draw(entry);
    }
    return entry.pixels.rgba.empty() ? nullptr : &entry.pixels;
}

void TextCache::Draw(Entry& entry) {
    // Cleared first, so that each early return leaves no pixels and Get answers nullptr.
    entry.pixels = {};
    const int size = std::clamp(entry.style.pixelSize, 1, kMaxPixelSize);
    TTF_Font* font = Font(entry.style.bold, size);
    if (!font) return;
    std::string lines = entry.text;
    if (entry.style.wrapWidth > 0) {
        if (TTF_Font* layout =
                Font(entry.style.bold, std::clamp(entry.style.fontSize, 1, kMaxPixelSize))) {
            lines = BreakLines(entry.text, static_cast<float>(entry.style.wrapWidth),
                               [layout](const std::string& piece) {
                                   int w = 0;
                                   TTF_SizeUTF8(layout, piece.c_str(), &w, nullptr);
                                   return static_cast<float>(w);
                               });
        }
    }
    TTF_SetFontWrappedAlign(font, entry.style.lineAlign);
    const SDL_Color white{255, 255, 255, 255};
    // A wrap length of 0 breaks only at newlines, which keeps the breaks chosen above.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white, 0);
    if (!surface) return;
    std::string error;
    ReadPixels(surface, entry.pixels, error);
    SDL_FreeSurface(surface);
}

std::optional<engine::Vec2> TextCache::LineSize(const std::string& text, int fontSize, bool bold) {
    if (!ttfReady_) return std::nullopt;
    TTF_Font* font = Font(bold, std::clamp(fontSize, 1, kMaxPixelSize));
    if (!font) return std::nullopt;
    int w = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, nullptr) != 0) return std::nullopt;
    return engine::Vec2(static_cast<float>(w), static_cast<float>(TTF_FontHeight(font)));
}

void TextCache::NextFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // Swept every 60th frame: an entry last used at frame 10 survives frame 300 (290 frames
        // old) and goes at 360.
        if (e.owner.expired() || frame_ - e.lastUsed >= kKeepFrames) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backend
