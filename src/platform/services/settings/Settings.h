#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services {

// The settings given with the build (content/settings.json, or --settings FILE): addresses,
// identifiers and the numbers the start-up scene would carry. Read once at start-up; the game
// only reads them, through Services::settings().
struct Settings {
    // The configuration document: its address and the name of its cache file in the data folder.
    std::string XMLLink;
    std::string gameXmlName = "AdsetupXML.xml";

    // This game, as the store and the desktop know it.
    std::string productName;
    std::string applicationId;
    // The store's details page; a product's page is this address with the query key `id`.
    std::string storeDetailsUrl;
    // Addresses with this scheme are handed to the store application, like http and https ones
    // to the browser; no other scheme is ever opened.
    std::string storeScheme;
    std::string publisherPageUrl;
    std::array<std::string, 2> sisterGameUrls;
    std::string socialPageUrl;    // the publisher's page on a social network
    std::string videoChannelUrl;  // the publisher's video channel

    // Ad networks: the configured identifiers, their published test identifiers, and the switch
    // that puts the test ones in place.
    bool isTestingIds = false;
    std::string adNetAID, adNetARewardedID, adNetBID, adNetCID;
    std::string adNetBVideoAd = "video";
    std::string adNetBRewardedVideoAd = "rewardedVideo";
    std::string adNetATestID, adNetARewardedTestID, adNetBTestID;

    // The ad manager's numbers until (or unless) the configuration document gives others.
    int AdtoAdDelay = 30;
    float menuAdDelay = 1.2f;
    int videoRewardCoins = 500;

    // The publisher's other products: identifiers as store addresses carry them, the two
    // reverse-domain publisher prefixes, and which product each in-house advert index opens.
    std::vector<std::string> packageIds;
    std::array<std::string, 2> publisherPrefixes;
    struct InternalAdProduct {
        int product = 0;  // index into packageIds
        int prefix = 0;   // index into publisherPrefixes
    };
    std::vector<InternalAdProduct> internalAdProducts;

    // Limits of every HTTP transfer.
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 20;
    long documentLimitBytes = 256 * 1024;
    long pictureLimitBytes = 4 * 1024 * 1024;

    // This game's details page: storeDetailsUrl with id=applicationId.
    std::string GameLink() const;
    // The details page of the product packageIds[product] under publisherPrefixes[prefix];
    // empty when either index names nothing.
    std::string ProductLink(int product, int prefix) const;
};

// Reads a settings file. A field that is missing keeps its default; a field of the wrong kind,
// a file that is not JSON, or one that cannot be read is an error (one line, naming the file
// and the field). A relative XMLLink is a file in `contentDir` and becomes a file:// address.
// With `document`, the file's JSON is kept there for the other readers of its sections.
std::optional<Settings> ReadSettings(const std::filesystem::path& file,
                                     const std::filesystem::path& contentDir, std::string& error,
                                     nlohmann::json* document = nullptr);

}  // namespace services
