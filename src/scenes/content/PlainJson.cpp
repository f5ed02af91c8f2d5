/*
 * Builds the library's document by recursive descent, with one pointer that only moves forward
 * through the text. Value picks a reader by the first character, and Object and Array call Value
 * again for what they hold. Each reader returns false at the first thing it does not take; that
 * false travels straight up to ReadPlainJson, which drops the half-built document. Numbers go
 * through ReadPlainNumber, a free function, so that other readers can apply the same rules.
 */
#include "scenes/content/PlainJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace scenes {

using nlohmann::json;

namespace {

// Keeps pointers into the caller's text, which must outlive the reader. After a false, both the
// position and the output are left part way, so the reader cannot be resumed.
class Reader : PlainJsonText {
  public:
    Reader(std::string_view text, int maxDepth) : PlainJsonText(text), maxDepth_(maxDepth) {}

    // The whole text as one value, or false.
    bool Document(json& out) {
        SkipSpace();
        // Depth starts at 1 and only containers check it: with maxDepth 1, [1] is read and [[1]]
        // is refused.
        if (!Value(out, 1)) return false;
        SkipSpace();
        // Anything left after the value, as in "1 2", makes the whole text refused.
        return p_ == end_;
    }

  private:
    // Expects white space to be skipped already. An empty text is refused here, before the first
    // character is looked at.
    bool Value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth);
            case '[':
                return Array(out, depth);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                // Setting the value before the word is checked does no harm, since a false
                // discards the whole document.
                out = true;
                return Literal("true");
            case 'f':
                out = false;
                return Literal("false");
            case 'n':
                out = nullptr;
                return Literal("null");
            default:
                // Stray characters land here too, and ReadPlainNumber refuses them.
                return Number(out);
        }
    }

    bool Object(json& out, int depth) {
        // Checked before descending, so maxDepth also bounds the recursion and the stack it uses.
        if (depth > maxDepth_) return false;
        ++p_;
        out = json::object();
        json::object_t& members = out.get_ref<json::object_t&>();
        SkipSpace();
        // The empty object is handled only here. After a comma the loop insists on a key, so
        // {"a":1,} is refused.
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string key;
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            json value;
            if (!Value(value, depth + 1)) return false;
            // As the library does: a key given twice keeps its last value.
            members.insert_or_assign(std::move(key), std::move(value));
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
        }
    }

    bool Array(json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        out = json::array();
        json::array_t& items = out.get_ref<json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            // The item is built in place in the array. The reference stays good during the call
            // because nested values go into the item's own storage, and this array does not grow
            // until the next turn.
            if (!Value(items.emplace_back(), depth + 1)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
        }
    }

    // The bytes after a UTF-8 lead byte that the library takes (no overlong forms, no
    // surrogates, nothing past U+10FFFF); false for anything else.
    bool Utf8Sequence() {
        // Plain char may be signed, so bytes from 0x80 up would compare as negative without this
        // conversion.
        const auto byte = [this](std::size_t at) { return static_cast<unsigned char>(p_[at]); };
        const unsigned char lead = byte(0);
        // These limits apply to the second byte only, and some lead bytes narrow them: after 0xE0
        // it must be at least 0xA0, so E0 9F BF is refused.
        unsigned char lo = 0x80, hi = 0xBF;
        std::size_t more = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The lead byte is still unread, so more + 1 bytes must remain: with more at 2, two bytes
        // left are too few and three are enough.
        if (static_cast<std::size_t>(end_ - p_) <= more) return false;
        if (byte(1) < lo || byte(1) > hi) return false;
        for (std::size_t k = 2; k <= more; ++k) {
            if (byte(k) < 0x80 || byte(k) > 0xBF) return false;
        }
        p_ += more + 1;
        return true;
    }

    // Starts on the opening quote and appends to out, which must come in empty. Plain stretches
    // are copied whole from run, not byte by byte: for a\nb it appends a, then the line feed, then
    // b at the closing quote.
    bool String(std::string& out) {
        ++p_;
        const char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!Utf8Sequence()) return false;
                continue;
            }
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"':
                case '\\':
                case '/':
                    out += *p_;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:  // \u and faults: left to the library
                    return false;
            }
            // The new run begins after the escape, so the escape's own characters are not copied
            // as text.
            run = ++p_;
        }
    }

    bool Number(json& out) {
        const std::optional<PlainNumber> n = ReadPlainNumber(p_, end_);
        if (!n) return false;
        switch (n->kind) {
            // The kind decides the type the document stores: -7 is signed, 7 unsigned and 7.0 a
            // double.
            case PlainNumber::Kind::kSigned:
                out = n->whole;
                break;
            case PlainNumber::Kind::kUnsigned:
                out = n->unsignedWhole;
                break;
            case PlainNumber::Kind::kFraction:
                out = n->fraction;
                break;
        }
        return true;
    }

    int maxDepth_;
};

}  // namespace

// Needs p before end, as the first character is read unchecked. It stops where the number's form
// ends and does not judge what follows: 01 reads as 0 and leaves the 1 for the caller to refuse.
// On failure p may already have moved.
std::optional<PlainNumber> ReadPlainNumber(const char*& p, const char* end) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const char* start = p;
    bool negative = false, whole = true;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (p == end) return std::nullopt;
    if (*p == '0') {
        ++p;
    } else if (digit(*p)) {
        while (p != end && digit(*p)) ++p;
    } else {
        return std::nullopt;
    }
    if (p != end && *p == '.') {
        whole = false;
        ++p;
        if (p == end || !digit(*p)) return std::nullopt;
        while (p != end && digit(*p)) ++p;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        whole = false;
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !digit(*p)) return std::nullopt;
        while (p != end && digit(*p)) ++p;
    }
    PlainNumber n;
    if (whole && negative) {
        n.kind = PlainNumber::Kind::kSigned;
        // The conversion must use up exactly the characters scanned. A value below
        // -9223372036854775808 gives an error code and so nothing.
        const auto r = std::from_chars(start, p, n.whole);
        if (r.ec != std::errc() || r.ptr != p) return std::nullopt;
    } else if (whole) {
        n.kind = PlainNumber::Kind::kUnsigned;
        const auto r = std::from_chars(start, p, n.unsignedWhole);
        if (r.ec != std::errc() || r.ptr != p) return std::nullopt;
    } else {
        // The kind is not set because kFraction is the default. A number such as 1e400 is out of
        // range and gives nothing.
        const auto r = std::from_chars(start, p, n.fraction);
        if (r.ec != std::errc() || r.ptr != p || !std::isfinite(n.fraction)) return std::nullopt;
    }
    return n;
}

std::optional<json> ReadPlainJson(std::string_view text, int maxDepth) {
    json doc;
    if (!Reader(text, maxDepth).Document(doc)) return std::nullopt;
    return doc;
}

}  // namespace scenes
