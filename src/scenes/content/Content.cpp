/*
 * Turns content files into checked values, and a fault into a ContentError that says where it is.
 * A path goes through LoadText, which fetches the bytes, and ParseJson, which tries the quick
 * reader before the library; the caller then wraps the document in a BasicFields and asks it for
 * fields. The typed getters look a key up with Find, check the value's kind and limits, and throw
 * through Fail, which puts the path together. A BasicFields only refers to the document, so the
 * document must outlive it and the readers that Object and List make from it.
 */
#include "scenes/content/Content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "art/Art.h"
#include "scenes/content/FlatJson.h"
#include "scenes/content/PlainJson.h"

namespace scenes {

using nlohmann::json;

namespace {

// The parser names only the number that overflowed ("... number overflow parsing '1e400'"):
// find it in the text to name its line and field too.
std::string NumberOutOfRange(std::string_view text, const std::string& what) {
    // The number is what stands between the first quote and the last; with fewer than two quotes
    // the plain message is all that can be given.
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    if (open == std::string::npos || close <= open) return "a number is out of range";
    const std::string number = what.substr(open + 1, close - open - 1);
    const std::size_t at = text.find(number);
    if (at == std::string_view::npos) return "number " + number + " is out of range";
    const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
    std::string field;
    // Walks back from the number to the nearest colon, then to the quotes around the key before
    // it. In "xs": [1, 1e400] that gives xs, the name of the list the number is in.
    const std::size_t colon = text.rfind(':', at);
    if (colon != std::string_view::npos) {
        const std::size_t end = text.rfind('"', colon);
        // With the quote at 0 nothing can stand before it, and end - 1 would wrap round and search
        // the whole text.
        const std::size_t begin = end == std::string_view::npos || end == 0
                                      ? std::string_view::npos
                                      : text.rfind('"', end - 1);
        if (begin != std::string_view::npos) field = text.substr(begin + 1, end - begin - 1);
    }
    return "line " + std::to_string(line) + (field.empty() ? "" : ", field \"" + field + "\"") +
           ": number " + number + " is out of range";
}

}  // namespace

json Content::LoadJson(const std::string& relative) {
    return LoadJsonFile(Path(relative));
}

namespace {

// The file's text in one open, one look at its kind and size and one read (several for a file
// that grows meanwhile), or nullopt where it cannot be opened for a reason other than being
// absent: the caller then looks again and says which.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    // Not blocking: a pipe in its place is refused, not waited on.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // Absence is settled here, also when part of the path is not a folder; other failures go back
    // to LoadText for its second look.
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw ContentError(file.string() + ": is missing");
        return std::nullopt;
    }
    // Closes the descriptor on every way out, the throws below included.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor rather than the path, so the kind and size are those of the very
    // file being read, even if the path is replaced meanwhile.
    if (fstat(fd, &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) throw ContentError(file.string() + ": is not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > Content::kMaxFileBytes)
        throw ContentError(file.string() + ": is larger than " +
                           std::to_string(Content::kMaxFileBytes >> 20) + " MiB");
    // The spare byte lets the end be seen without growing the buffer: a 100-byte file fills 100 of
    // 101, and the next read, with room for one, returns 0.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // A full buffer has to grow first: a read with no room returns 0, which would pass for the
        // end of the file.
        if (got == text.size()) text.resize(2 * text.size());
        const ssize_t n = read(fd, text.data() + got, text.size() - got);
        // A signal came before any byte did, so nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ContentError(file.string() + ": cannot be read");
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the unused zeros, which the parser would otherwise take as part of the text.
    text.resize(got);
    return text;
}

}  // namespace

json Content::LoadJsonFile(const std::filesystem::path& file) {
    return ParseJson(LoadText(file), file.string());
}

// Goes past its first line only when ReadWhole could not open or examine the file. The rest then
// goes by the path, to name the fault or, if the file can be opened after all, to read it through
// a stream.
std::string Content::LoadText(const std::filesystem::path& file) {
    if (std::optional<std::string> text = ReadWhole(file)) return std::move(*text);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        throw ContentError(file.string() + ": is missing");
    if (status.type() != std::filesystem::file_type::regular)
        throw ContentError(file.string() + ": is not a regular file");
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes > kMaxFileBytes)
        throw ContentError(file.string() + ": is larger than " +
                           std::to_string(kMaxFileBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    // In one read of the size it had; a file that grew since is read on to its end.
    std::string text(static_cast<std::size_t>(bytes), '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    // A file that shrank gives fewer bytes than asked for; that short read also sets the fail
    // state, so the append below is passed over.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in) text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end sets only the eof and fail states, so bad means that reading itself went
    // wrong.
    if (in.bad()) throw ContentError(file.string() + ": cannot be read");
    return text;
}

// The empty test comes first because name[0] needs a character. Refusing a leading dot rules out
// "..", and a slash is not among the characters let through, so "a/b" fails at its second one
// while "level-1.json" passes. The ranges are spelled out, which keeps the answer the same in
// every locale.
bool Content::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

namespace {

// The deepest nesting of arrays and objects in the text, brackets inside strings left out. Up to
// where the parser stops, it meets the same brackets, so a text that nests no deeper than this
// nests no deeper for the parser.
int Nesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // {"a":[1,"["]} gives 2: one for the brace, one for the list, none for the quoted
            // bracket.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

json Content::ParseJson(std::string_view text, const std::string& file) {
    // The library counts the outermost value as depth 0, so with a cap of 32 it is the start of
    // the 33rd level that is refused. The ContentError passes both handlers below, as it is not
    // one of the library's exceptions. Returning true keeps the value in the document.
    auto depthCap = [&file](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start ||
             event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            throw ContentError(file + ": nested deeper than " + std::to_string(kMaxDepth) +
                               " levels");
        }
        return true;
    };
    // Sound content, nearly all of it, is read by the quick reader; the rest by the library,
    // which names the fault.
    if (auto doc = ReadPlainJson(text, kMaxDepth)) return std::move(*doc);
    try {
        // Content that nests within the cap, all of it, skips the cap's check at every value.
        if (Nesting(text) <= kMaxDepth) return json::parse(text.begin(), text.end());
        return json::parse(text.begin(), text.end(), depthCap);
    } catch (const json::out_of_range& e) {
        // out_of_range derives from json::exception, so its handler has to stand before the
        // general one.
        throw ContentError(file + ": " + NumberOutOfRange(text, e.what()));
    } catch (const json::exception& e) {
        throw ContentError(file + ": not valid JSON (" + e.what() + ")");
    }
}

namespace {

// A value that is not an object has no fields, so any key reads as absent. The lookup takes the
// key as a view and makes no string for it.
const json* FindIn(const json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    const json::object_t& members = j.get_ref<const json::object_t&>();
    const auto it = members.find(std::string_view(key));
    return it == members.end() ? nullptr : &it->second;
}

// The overloads for the two document types answer the same calls, which lets BasicFields be
// written once for both.
const FlatJson::Value* FindIn(const FlatJson::Value& j, const char* key) {
    return j.Find(key);
}

template <class F>
void ForEachKey(const json& j, F&& f) {
    for (const auto& member : j.get_ref<const json::object_t&>()) f(std::string_view(member.first));
}

template <class F>
void ForEachKey(const FlatJson::Value& j, F&& f) {
    j.ForEachKey(f);
}

}  // namespace

template <class Doc>
const Doc* BasicFields<Doc>::Find(const char* key) const {
    return FindIn(j_, key);
}

template <class Doc>
const Doc& BasicFields<Doc>::Get(const char* key) const {
    const Doc* v = Find(key);
    if (!v) Fail(key, "is missing");
    return *v;
}

template <class Doc>
std::string BasicFields<Doc>::where() const {
    // An element adds its index to the list's path: "level.json.coins" with index 3 gives
    // "level.json.coins[3]".
    if (index_ == kNoIndex) return *where_;
    return *where_ + "[" + std::to_string(index_) + "]";
}

template <class Doc>
void BasicFields<Doc>::Fail(const char* key, const std::string& what) const {
    throw ContentError(where() + "." + key + ": " + what);
}

namespace {
// Ten digits keep the default limit readable: 1000000, where a plain %g would give 1e+06.
std::string Shown(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}
}  // namespace

// Shared by the number getters. Both limits are allowed values, and they are applied to the double
// before the caller narrows it to float or int. NaN fails neither comparison, so isfinite has to
// catch it.
template <class Doc>
double BasicFields<Doc>::Checked(const char* key, const Doc& v, Range range,
                                 const char* what) const {
    if (!v.is_number()) Fail(key, std::string("must be ") + what);
    const double d = v.template get<double>();
    if (!std::isfinite(d) || d < range.lo || d > range.hi) {
        Fail(key, std::string("must be ") + what + " from " + Shown(range.lo) + " to " +
                      Shown(range.hi));
    }
    return d;
}

template <class Doc>
float BasicFields<Doc>::Number(const char* key, Range range) const {
    return static_cast<float>(Checked(key, Get(key), range, "a number"));
}

// The fallback is returned as given, without the range check; a field that is present, even as
// null, has to pass it.
template <class Doc>
float BasicFields<Doc>::Number(const char* key, float fallback, Range range) const {
    const Doc* v = Find(key);
    return v ? static_cast<float>(Checked(key, *v, range, "a number")) : fallback;
}

template <class Doc>
int BasicFields<Doc>::Integer(const char* key, int fallback, int lo, int hi) const {
    const Doc* found = Find(key);
    if (!found) return fallback;
    const Doc& v = *found;
    // Goes by how the number is stored, so the library's document refuses 3.0 here.
    if (!v.is_number_integer()) Fail(key, "must be a whole number");
    // The limits are ints, so whatever passes fits the casts below, even where the document can
    // hold an unsigned number beyond int64.
    Checked(key, v, {static_cast<double>(lo), static_cast<double>(hi)}, "a whole number");
    return static_cast<int>(v.template get<std::int64_t>());
}

template <class Doc>
bool BasicFields<Doc>::Flag(const char* key, bool fallback) const {
    const Doc* found = Find(key);
    if (!found) return fallback;
    const Doc& v = *found;
    if (!v.is_boolean()) Fail(key, "must be true or false");
    return v.template get<bool>();
}

template <class Doc>
std::string BasicFields<Doc>::Text(const char* key) const {
    const Doc& v = Get(key);
    if (!v.is_string()) Fail(key, "must be a text");
    return v.template get<std::string>();
}

// Falls back only on absence; a present field of another kind still fails in Text(key).
template <class Doc>
std::string BasicFields<Doc>::Text(const char* key, const std::string& fallback) const {
    return Has(key) ? Text(key) : fallback;
}

template <class Doc>
engine::Vec2 BasicFields<Doc>::Pair(const char* key, engine::Vec2 fallback) const {
    const Doc* found = Find(key);
    if (!found) return fallback;
    const Doc& v = *found;
    auto number = [&](const Doc& n, const char* what) {
        return static_cast<float>(Checked(key, n, {}, what));
    };
    // A lone number stands for the pair, by way of Vec2's one-number constructor.
    if (v.is_number()) return engine::Vec2(number(v, "a number"));
    if (!v.is_array() || v.size() != 2) Fail(key, "must be two numbers");
    return {number(v[0], "two numbers"), number(v[1], "two numbers")};
}

template <class Doc>
engine::Vec3 BasicFields<Doc>::Triple(const char* key, engine::Vec3 fallback) const {
    const Doc* found = Find(key);
    if (!found) return fallback;
    const Doc& v = *found;
    if (!v.is_array() || v.size() != 3) Fail(key, "must be three numbers");
    // Each part is held to the default range, and a fault names the whole field rather than the
    // part.
    auto number = [&](const Doc& n) {
        return static_cast<float>(Checked(key, n, {}, "three numbers"));
    };
    return {number(v[0]), number(v[1]), number(v[2])};
}

template <class Doc>
engine::Color BasicFields<Doc>::Colour(const char* key, engine::Color fallback) const {
    if (!Has(key)) return fallback;
    const std::string hex = Text(key);
    // A marker that hex digits cannot produce. Passing the caller's fallback instead would let a
    // malformed colour go unnoticed.
    const engine::Color bad{-1, -1, -1, -1};
    const engine::Color c = art::ParseColor(hex, bad);
    if (c == bad) Fail(key, "must be a colour like \"#rrggbb\" or \"#rrggbbaa\"");
    return c;
}

template <class Doc>
const Doc& BasicFields<Doc>::Raw(const char* key) const {
    return Get(key);
}

template <class Doc>
void BasicFields<Doc>::OnlyKeys(std::initializer_list<const char*> known) const {
    // Find treats a non-object as having no fields, so without this test a bare number in a list
    // would read as an element with all its fields absent.
    if (!j_.is_object()) throw ContentError(where() + ": must be an object");
    ForEachKey(j_, [&](std::string_view key) {
        bool ok = false;
        for (const char* k : known) {
            // Comparing first letters rejects most names cheaply; the empty test guards key[0] and
            // means that an empty name is refused.
            if (!key.empty() && key[0] == k[0] && key == k) {
                ok = true;
                break;
            }
        }
        if (!ok)
            throw ContentError(where() + "." + std::string(key) + ": is not a known field here");
    });
}

template <class Doc>
BasicFields<Doc> BasicFields<Doc>::Object(const char* key) const {
    const Doc& v = Get(key);
    if (!v.is_object()) Fail(key, "must be an object");
    return BasicFields(v, where() + "." + key);
}

// The count is checked before memory is reserved for it. Elements are not checked for kind here:
// one that is not an object is refused later, by OnlyKeys or by the first required field.
template <class Doc>
std::vector<BasicFields<Doc>> BasicFields<Doc>::List(const char* key, std::size_t max) const {
    std::vector<BasicFields> items;
    const Doc* found = Find(key);
    if (!found) return items;
    const Doc& v = *found;
    if (!v.is_array()) Fail(key, "must be a list");
    if (v.size() > max) Fail(key, "has more than " + std::to_string(max) + " entries");
    items.reserve(v.size());
    const auto list = std::make_shared<const std::string>(where() + "." + key);
    for (std::size_t i = 0; i < v.size(); ++i) items.push_back(BasicFields(v[i], list, i));
    return items;
}

// The template bodies are in this file, so a further document type has to be added here or its
// users will not link.
template class BasicFields<json>;
template class BasicFields<FlatJson::Value>;

}  // namespace scenes
