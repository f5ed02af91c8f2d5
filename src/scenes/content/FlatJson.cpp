/*
 * Reads JSON text in one pass into a single vector, each container followed directly by what it
 * holds, with strings left as views into the text, which must therefore outlive the result. Read
 * runs a Reader, which gives up on the first thing it does not handle. Lookups then walk the
 * vector from a container's own place, using the counts and spans the Reader stored. ToJson turns
 * a value back into the library's form, reading a container again from its stretch of text.
 */
#include "scenes/content/FlatJson.h"

#include "scenes/content/PlainJson.h"

namespace scenes {

// p_ is the one cursor: a method starts with it on the first character of its item and, on
// success, leaves it just past the last. A false return ends the whole read, so half-filled values
// are not undone.
class FlatJson::Reader : PlainJsonText {
  public:
    using Value = FlatJson::Value;

    Reader(std::string_view text, int maxDepth, std::vector<Value>& out)
        : PlainJsonText(text), maxDepth_(maxDepth), out_(out) {}

    bool Document() {
        SkipSpace();
        if (!Item(1)) return false;
        SkipSpace();
        return p_ == end_;
    }

  private:
    // Gives an index and not a reference, since a later Add may move the vector's storage.
    std::size_t Add(Value::Kind kind) {
        out_.emplace_back().kind_ = kind;
        return out_.size() - 1;
    }

    bool Item(int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
            case '[':
                return Container(depth, *p_ == '{');
            case '"': {
                std::string_view s;
                if (!String(s)) return false;
                out_[Add(Value::Kind::kString)].text_ = s;
                return true;
            }
            case 't':
                // Added before the word is checked; if the check fails, the whole vector is
                // dropped with it.
                Add(Value::Kind::kTrue);
                return Literal("true");
            case 'f':
                Add(Value::Kind::kFalse);
                return Literal("false");
            case 'n':
                Add(Value::Kind::kNull);
                return Literal("null");
            default:
                return Number();
        }
    }

    bool Container(int depth, bool object) {
        // The outermost container is at depth 1, so a cap of 2 takes [[1]] and declines [[[1]]].
        if (depth > maxDepth_) return false;
        const char* start = p_;
        const char close = object ? '}' : ']';
        // The container takes its place ahead of its contents; count, span and text are filled in
        // at the end, when they are known.
        const std::size_t at = Add(object ? Value::Kind::kObject : Value::Kind::kArray);
        ++p_;
        SkipSpace();
        std::uint32_t count = 0;
        if (p_ != end_ && *p_ == close) {
            ++p_;
        } else {
            // A comma leads back to a full member, so {"a":1,} is declined: the closing brace is
            // not a key.
            for (;;) {
                SkipSpace();
                if (object) {
                    std::string_view key;
                    if (p_ == end_ || *p_ != '"' || !String(key)) return false;
                    out_[Add(Value::Kind::kString)].text_ = key;
                    SkipSpace();
                    if (p_ == end_ || *p_ != ':') return false;
                    ++p_;
                    SkipSpace();
                }
                if (!Item(depth + 1)) return false;
                ++count;
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == close) {
                    ++p_;
                    break;
                }
                if (*p_ != ',') return false;
                ++p_;
            }
        }
        // The reference is taken only now, after the contents have stopped growing the vector.
        // {"a":[1,2]} stores object, key, list, 1, 2: the list has count 2 and span 3, the object
        // count 1 and span 5, as a key adds to the span but not to the count.
        Value& v = out_[at];
        v.count_ = count;
        v.span_ = static_cast<std::uint32_t>(out_.size() - at);
        v.text_ = std::string_view(start, static_cast<std::size_t>(p_ - start));
        return true;
    }

    // Printable ASCII only, no escapes: anything else is the other readers'.
    bool String(std::string_view& out) {
        // With no escapes, the bytes between the quotes are the value as they stand, so a view of
        // them is enough.
        const char* start = ++p_;
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = std::string_view(start, static_cast<std::size_t>(p_ - start));
                ++p_;
                return true;
            }
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
            ++p_;
        }
        return false;
    }

    // The quick reader's numbers, converted as the library converts them to double.
    bool Number() {
        const char* start = p_;
        const std::optional<PlainNumber> n = ReadPlainNumber(p_, end_);
        if (!n) return false;
        const bool whole = n->kind != PlainNumber::Kind::kFraction;
        Value& v = out_[Add(whole ? Value::Kind::kWhole : Value::Kind::kFraction)];
        v.text_ = std::string_view(start, static_cast<std::size_t>(p_ - start));
        switch (n->kind) {
            case PlainNumber::Kind::kSigned:
                v.whole_ = n->whole;
                v.number_ = static_cast<double>(n->whole);
                break;
            case PlainNumber::Kind::kUnsigned:
                // A value above the signed maximum wraps to a negative here; number_ keeps its
                // size, and ToJson casts it back.
                v.whole_ = static_cast<std::int64_t>(n->unsignedWhole);
                v.number_ = static_cast<double>(n->unsignedWhole);
                break;
            case PlainNumber::Kind::kFraction:
                v.number_ = n->fraction;
                break;
        }
        return true;
    }

    int maxDepth_;
    std::vector<Value>& out_;
};

std::optional<FlatJson> FlatJson::Read(std::string_view text, int maxDepth) {
    FlatJson doc;
    // A level's text holds a value for every six bytes or so.
    doc.values_.reserve(text.size() / 4 + 1);
    // An empty result means that this reader declined the text, which includes text left over
    // after the first value.
    if (!Reader(text, maxDepth, doc.values_).Document()) return std::nullopt;
    return doc;
}

// The first item sits right behind its container, and items differ in width, so the walk steps
// over i of them. This works only on a value in its place in the vector, not on a copy, and i must
// be below the count.
const FlatJson::Value& FlatJson::Value::operator[](std::size_t i) const {
    const Value* item = this + 1;
    while (i-- > 0) item = item->Next();
    return *item;
}

// Members lie as key, value, key, value. The loop runs on after a match, so of two equal keys the
// last wins: {"a":1,"a":2} gives 2.
const FlatJson::Value* FlatJson::Value::Find(std::string_view key) const {
    if (!is_object()) return nullptr;
    const Value* found = nullptr;
    const Value* member = this + 1;
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (member->text_ == key) found = member + 1;
        // member[1] is the value; stepping over it with all it holds lands on the next key.
        member = member[1].Next();
    }
    return found;
}

nlohmann::json FlatJson::Value::ToJson() const {
    switch (kind_) {
        case Kind::kObject:
        case Kind::kArray: {
            // The quick reader takes every text this one does, and builds what the library would.
            auto doc = ReadPlainJson(text_, 64);
            return doc ? std::move(*doc) : nlohmann::json();
        }
        case Kind::kString:
            return std::string(text_);
        case Kind::kTrue:
            return true;
        case Kind::kFalse:
            return false;
        case Kind::kWhole:
            // The library stores negative whole numbers as signed and the rest as unsigned; the
            // sign in the text tells which this was.
            if (text_.front() == '-') return whole_;
            return static_cast<std::uint64_t>(whole_);
        case Kind::kFraction:
            return number_;
        case Kind::kNull:
            break;
    }
    return nullptr;
}

}  // namespace scenes
