/*
 * Reads the settings file into a Settings value and builds store links from it. ReadSettings
 * parses the JSON and passes it to Read, which goes through the fields with one small helper for
 * each kind of value. A helper leaves its field alone when the key is missing and throws
 * FieldError when the value does not fit. ReadSettings turns that, or a JSON error, into one line
 * of text and returns nothing, so a half-read Settings never gets out.
 */
#include "platform/services/settings/Settings.h"

#include "platform/services/http/Http.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace services {

namespace {

using nlohmann::json;

// Thrown by the helpers below and caught in ReadSettings, which puts the file's name in front of
// the message. It does not derive from std::exception, so it needs its own catch.
struct FieldError {
    std::string message;
};

// Percent-encodes a query value byte by byte, keeping letters, digits and - . _ ~ as they are. A
// slash is 0x2F: its high half 2 and low half 15 pick the digits of "%2F". The loop variable is
// unsigned so that bytes from 0x80 up give a valid index into `hex`.
std::string Escaped(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reads doc[key] into `out` when present; a value of another kind is an error.
void Text(const json& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_string()) throw FieldError{std::string(key) + " must be a text"};
    out = it->get<std::string>();
}

// Takes only a JSON boolean; 0, 1 or "true" is an error.
void Flag(const json& doc, const char* key, bool& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_boolean()) throw FieldError{std::string(key) + " must be true or false"};
    out = it->get<bool>();
}

// Reads a number within min and max, both included. For an integer type the JSON value must itself
// be an integer, so 30.0 is refused for an int field, while a floating field also takes 30.
template <typename T>
void Number(const json& doc, const char* key, T& out, double min, double max) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    const bool whole = std::is_integral_v<T>;
    if (!it->is_number() || (whole && !it->is_number_integer()))
        throw FieldError{std::string(key) +
                         (whole ? " must be a whole number" : " must be a number")};
    // The range is checked on the double before any narrowing, so a huge value is reported instead
    // of overflowing T. This relies on callers passing limits that T can hold.
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < min || v > max) {
        std::ostringstream range;
        range << key << " must be from " << min << " to " << max;
        throw FieldError{range.str()};
    }
    // Integers are fetched again as long long rather than converted from the double.
    out = whole ? static_cast<T>(it->get<long long>()) : static_cast<T>(v);
}

// Fills a fixed array, so the list must have exactly N entries: for N = 2, a list of one or three
// texts is an error rather than a partial update.
template <std::size_t N>
void Texts(const json& doc, const char* key, std::array<std::string, N>& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array() || it->size() != N)
        throw FieldError{std::string(key) + " must be a list of " + std::to_string(N) + " texts"};
    for (std::size_t i = 0; i < N; ++i) {
        if (!(*it)[i].is_string()) throw FieldError{std::string(key) + " must hold texts"};
        out[i] = (*it)[i].get<std::string>();
    }
}

// Unlike Texts, takes a list of any length. A list that is present replaces the old contents, and
// an empty one clears them.
void TextList(const json& doc, const char* key, std::vector<std::string>& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) throw FieldError{std::string(key) + " must be a list of texts"};
    out.clear();
    for (const json& v : *it) {
        if (!v.is_string()) throw FieldError{std::string(key) + " must hold texts"};
        out.push_back(v.get<std::string>());
    }
}

// Checks each product index against s.packageIds, so that list must have been read before this
// runs.
void Products(const json& doc, Settings& s) {
    auto it = doc.find("internalAdProducts");
    if (it == doc.end()) return;
    if (!it->is_array()) throw FieldError{"internalAdProducts must be a list"};
    s.internalAdProducts.clear();
    for (const json& row : *it) {
        if (!row.is_object()) throw FieldError{"internalAdProducts must hold objects"};
        Settings::InternalAdProduct p;
        // With three packageIds the index may be 0 to 2. With none the upper limit is -1, so any
        // index given is refused.
        Number(row, "product", p.product, 0, static_cast<double>(s.packageIds.size()) - 1);
        Number(row, "prefix", p.prefix, 0, 1);
        // A key missing from the row leaves that index at 0.
        s.internalAdProducts.push_back(p);
    }
}

// Applies the document to `s` in order and stops at the first bad field, so only one error is
// reported. Keys it does not know are ignored.
void Read(const json& doc, Settings& s) {
    if (!doc.is_object()) throw FieldError{"the settings must be one JSON object"};
    Text(doc, "XMLLink", s.XMLLink);
    Text(doc, "gameXmlName", s.gameXmlName);
    Text(doc, "productName", s.productName);
    Text(doc, "applicationId", s.applicationId);
    Text(doc, "storeDetailsUrl", s.storeDetailsUrl);
    Text(doc, "storeScheme", s.storeScheme);
    Text(doc, "publisherPageUrl", s.publisherPageUrl);
    Texts(doc, "sisterGameUrls", s.sisterGameUrls);
    Text(doc, "socialPageUrl", s.socialPageUrl);
    Text(doc, "videoChannelUrl", s.videoChannelUrl);
    Flag(doc, "isTestingIds", s.isTestingIds);
    Text(doc, "adNetAID", s.adNetAID);
    Text(doc, "adNetARewardedID", s.adNetARewardedID);
    Text(doc, "adNetBID", s.adNetBID);
    Text(doc, "adNetCID", s.adNetCID);
    Text(doc, "adNetBVideoAd", s.adNetBVideoAd);
    Text(doc, "adNetBRewardedVideoAd", s.adNetBRewardedVideoAd);
    Text(doc, "adNetATestID", s.adNetATestID);
    Text(doc, "adNetARewardedTestID", s.adNetARewardedTestID);
    Text(doc, "adNetBTestID", s.adNetBTestID);
    Number(doc, "AdtoAdDelay", s.AdtoAdDelay, -86400, 86400);
    Number(doc, "menuAdDelay", s.menuAdDelay, 0, 3600);
    // The upper limit of 1e9 still fits a 32-bit int.
    Number(doc, "videoRewardCoins", s.videoRewardCoins, 0, 1e9);
    TextList(doc, "packageIds", s.packageIds);
    Texts(doc, "publisherPrefixes", s.publisherPrefixes);
    // Must stay after packageIds, whose size limits the product indexes.
    Products(doc, s);
    Number(doc, "connectTimeoutSeconds", s.connectTimeoutSeconds, 0.01, 3600);
    Number(doc, "totalTimeoutSeconds", s.totalTimeoutSeconds, 0.01, 3600);
    Number(doc, "documentLimitBytes", s.documentLimitBytes, 1, 64 * 1024 * 1024);
    Number(doc, "pictureLimitBytes", s.pictureLimitBytes, 1, 64 * 1024 * 1024);
    // The cache file lives in the data folder, under a plain name.
    const std::string& name = s.gameXmlName;
    // A slash, "." or ".." could lead outside the data folder or name a folder, and a NUL would
    // cut the name short when it reaches the system as a C string.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw FieldError{"gameXmlName must be a plain file name"};
}

}  // namespace

// Empty when no store address is configured.
std::string Settings::GameLink() const {
    if (storeDetailsUrl.empty()) return "";
    // An address that already has a query, such as one ending in "details?hl=en", gets "&id=...";
    // one without gets "?id=...".
    const char joint = storeDetailsUrl.find('?') == std::string::npos ? '?' : '&';
    return storeDetailsUrl + joint + "id=" + Escaped(applicationId);
}

// Joins prefix and product with a dot: "org.example" and "puzzle" give id=org.example.puzzle. Both
// indexes are checked before use, so a caller may pass any int; an empty store address also gives
// an empty link.
std::string Settings::ProductLink(int product, int prefix) const {
    if (product < 0 || product >= static_cast<int>(packageIds.size()) || prefix < 0 || prefix > 1 ||
        storeDetailsUrl.empty())
        return "";
    const char joint = storeDetailsUrl.find('?') == std::string::npos ? '?' : '&';
    return storeDetailsUrl + joint + "id=" +
           Escaped(publisherPrefixes[static_cast<std::size_t>(prefix)] + "." +
                   packageIds[static_cast<std::size_t>(product)]);
}

std::optional<Settings> ReadSettings(const std::filesystem::path& file,
                                     const std::filesystem::path& contentDir, std::string& error,
                                     json* document) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read settings file " + file.string();
        return std::nullopt;
    }
    Settings s;
    try {
        json doc = json::parse(in);
        Read(doc, s);
        // Handed over only after Read has accepted it, so on failure the caller's document is left
        // as it was. The move comes last because Read needs `doc`.
        if (document) *document = std::move(doc);
    } catch (const json::exception& e) {
        error = "settings file " + file.string() + " is not JSON: " + e.what();
        return std::nullopt;
    } catch (const FieldError& e) {
        error = "settings file " + file.string() + ": " + e.message;
        return std::nullopt;
    }
    // Anything containing "://" is taken as a full address and kept. Otherwise "ads/../setup.xml"
    // becomes the file address of setup.xml in contentDir; an absolute path replaces contentDir in
    // the join. The ".." is removed by text alone, without looking at the disk, so the file need
    // not exist yet.
    if (!s.XMLLink.empty() && s.XMLLink.find("://") == std::string::npos) {
        std::error_code ec;
        std::filesystem::path local = std::filesystem::absolute(contentDir / s.XMLLink, ec);
        // If the absolute path cannot be worked out, XMLLink keeps its relative form and reading
        // still succeeds.
        if (!ec) s.XMLLink = FileUrl(local.lexically_normal().string());
    }
    return s;
}

}  // namespace services
