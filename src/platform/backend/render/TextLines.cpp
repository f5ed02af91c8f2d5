/*
 * Fills each line greedily, word by word, and handles each stretch between newlines on its own.
 * Lines are measured whole, spaces included, rather than by adding up word widths.
 */
#include "platform/backend/render/TextLines.h"

namespace backend {

std::string BreakLines(std::string_view text, float maxWidth,
                       const std::function<float(const std::string&)>& width) {
    std::string out;
    std::string line;
    std::string candidate;
    std::size_t at = 0;
    // Equality counts: after a final newline one more empty paragraph is read, which ends the
    // loop.
    while (at <= text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string_view paragraph =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        line.clear();
        std::size_t w = 0;
        while (w < paragraph.size()) {
            const std::size_t space = paragraph.find(' ', w);
            const std::string_view word = paragraph.substr(
                w, space == std::string_view::npos ? std::string_view::npos : space - w);
            w = space == std::string_view::npos ? paragraph.size() : space + 1;
            // Leading, trailing and repeated spaces give empty words and are dropped.
            if (word.empty()) continue;
            candidate = line;
            if (!candidate.empty()) candidate += ' ';
            candidate += word;
            // With one unit per character and maxWidth 5, "aa bb cc" becomes "aa bb" and "cc". A
            // first word is taken unmeasured.
            if (line.empty() || width(candidate) <= maxWidth) {
                line.swap(candidate);
            } else {
                out += line;
                out += '\n';
                line.assign(word);
            }
        }
        out += line;
        if (end == std::string_view::npos) break;
        out += '\n';
        at = end + 1;
    }
    return out;
}

}  // namespace backend
