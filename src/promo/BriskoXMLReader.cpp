/*
 * Fetches an XML document over HTTP, stores a copy through DataFiles and reads its values into
 * public fields, then starts downloads for the picture addresses among them. Awake starts the
 * chain, the completion callback runs GetXmlData, and the delayed CheckForMenuScene passes control
 * to AdScript whether or not the document was usable. Values that could not be read stay as they
 * were, so a failed download leaves the fields' defaults in force. Network callbacks hold a Ref to
 * the component and do nothing once it is gone. Decoded pictures go into the current World, and
 * widgets and icon fields receive just their names.
 */
#include "promo/BriskoXMLReader.h"

#include <cstdio>

#include "ads/AdScript.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Picture.h"
#include "platform/engine/ui/PictureDecoder.h"
#include "platform/services/Services.h"
#include "platform/services/files/DataFiles.h"
#include "platform/services/http/Http.h"
#include "promo/ConfigDocument.h"

namespace game {

namespace {

// The file part of an address, without its query or fragment: the name a picture is known by.
std::string FileNameOf(const std::string& url) {
    // The query goes first because it may itself hold a slash: "a/icon.png?v=1/2" must give
    // "icon.png", not "2".
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // An address that ends in a slash leaves nothing after it, so a fixed name stands in.
    return name.empty() ? "picture" : name;
}

}  // namespace

void BriskoXMLReader::Awake() {
    // Set before the download begins, so other components can reach the fields early and then see
    // their defaults.
    mee = this;
    if (XMLLink.empty())
        std::fprintf(stderr, "configuration: please give xml link in xml reader in inspector\n");
    DownloadXmlFromServer();
}

void BriskoXMLReader::DownloadXmlFromServer() {
    engine::Ref<BriskoXMLReader> self(this);
    // The transfer is kept in www because GetXmlData takes the result from there, not from the
    // callback's argument, and DownloadPicture uses its url as the base address.
    www = services::Services::http().Get(XMLLink, services::BodyKind::Document,
                                         [self](const services::HttpTransfer&) {
                                             if (self) self->GetXmlData();
                                         });
}

void BriskoXMLReader::GetXmlData() {
    ConfigDocument doc;
    std::string error;
    // This method is public and can be called before a transfer exists or has ended, so both are
    // checked before the body is touched.
    if (!www || !www->done) {
        std::fprintf(stderr, "configuration: the download has not finished\n");
    } else if (!www->error.empty()) {
        std::fprintf(stderr, "configuration: download of %s failed: %s\n", XMLLink.c_str(),
                     www->error.c_str());
    } else {
        // The values come from the cached copy just written; when the folder will not take
        // it, from the download itself, so that a full disk costs only the cache.
        std::string text = www->body;
        if (!services::DataFiles::Write(gameXmlName, www->body, error)) {
            std::fprintf(stderr, "configuration: not cached: %s\n", error.c_str());
        } else if (std::optional<std::string> cached =
                       services::DataFiles::Read(gameXmlName, error)) {
            text = std::move(*cached);
        } else {
            std::fprintf(stderr, "configuration: cache not read back: %s\n", error.c_str());
        }
        // A document that fails to load changes no field, since ReadValues runs only after Load
        // has succeeded.
        if (!doc.Load(text, error)) {
            std::fprintf(stderr, "configuration: %s: %s; keeping every earlier value\n",
                         XMLLink.c_str(), error.c_str());
        } else {
            // Must come before the picture downloads, which take their addresses from the fields
            // it fills. An address the document lacks is still empty on a first read, and
            // DownloadPicture then returns at once.
            ReadValues(doc);
            documentRead = true;
            downLoadMenuAdImg(MenuAdImageUrl);
            downLoadExitAdImg(ExitAdImageUrl);
            downLoad_MoreGames1_Img(MoreGamesImgUrl1);
            downLoad_MoreGames2_Img(MoreGamesImgUrl2);
            download_MoreGamesIcon_1(moreGamesIconUrl_1);
            download_MoreGamesIcon_2(moreGamesIconUrl_2);
        }
    }
    // Every branch above reaches this call, so start-up continues offline too. The delay lets
    // pictures arrive, but nothing waits for them.
    Invoke(&BriskoXMLReader::CheckForMenuScene, 5);
}

void BriskoXMLReader::ReadValues(const ConfigDocument& doc) {
    doc.ReadText("MenuAd", "MenuAdImageurl", MenuAdImageUrl);
    doc.ReadText("MenuAd", "MenuAdImgLink", MenuAdImageLink);
    doc.ReadText("ExitAd", "ExitAdImgUrl", ExitAdImageUrl);
    doc.ReadText("ExitAd", "ExitAdImgLink", ExitAdImageLink);

    doc.ReadInteger("AdId_Details", "MenuAdActive", MenuAdActive);
    doc.ReadInteger("AdId_Details", "AdsActive", AdsActive);
    std::fprintf(stderr, "configuration: AdsActive %d\n", AdsActive);
    int unused = 0;
    // The delay is stored in the ad manager, not here. Without one the value lands in a local and
    // is dropped, while a missing or malformed value is still logged.
    AdScript* ads = AdScript::_instance.get();
    doc.ReadInteger("AdId_Details", "adDelay", ads ? ads->AdtoAdDelay : unused);
    doc.ReadNumber("AdId_Details", "LC_Delay", LC_delay);
    doc.ReadNumber("AdId_Details", "LF_Delay", LF_Delay);
    doc.ReadInteger("AdId_Details", "MoreGameIconsActive", moreGamesIconsActive);
    doc.ReadInteger("AdId_Details", "internalAdsActive", internalAdsActive);
    doc.ReadInteger("AdId_Details", "InternalAdsShowFromXML", InternalAdsShowFromXML);

    doc.ReadText("OneSignalId", "onesigID", OneSignalId);
    std::fprintf(stderr, "configuration: OneSignalId %s\n", OneSignalId.c_str());

    // List reads fill the raw text and the converted entries together: "3_7_12" gives that text in
    // RateLevelNum and 3, 7, 12 in RateData.
    doc.ReadNumberList("RateUs", "RateLevelNum", RateLevelNum, RateData);
    doc.ReadText("RateUs", "RateDescription", RateDescriptionText);
    doc.ReadNumberList("AdsOrder", "AdsOrderValue", AdsOrderValue, adsOrderData);
    doc.ReadNumberList("RewardedAdsOrder", "RewardedAdsOrderValue", RewardedAdsOrderValue,
                       rewardedAdsOrderData);
    doc.ReadIntegerList("InternalAdsOrder", "InternalAdsOrderValue", internalAdsOrderValue,
                        internalAdsOrderData);
    doc.ReadNumberList("ShareUs", "ShareLevelNum", ShareLevelNum, ShareData);
    doc.ReadText("ShareUs", "ShareDescription", ShareDescriptionText);
    doc.ReadText("ShowAdFrom", "showAdFromIndex", showAdFromIndex);

    doc.ReadText("MoreGames", "MoreGamesImageUrl1", MoreGamesImgUrl1);
    doc.ReadText("MoreGames", "MoreGamesImageUrl2", MoreGamesImgUrl2);
    doc.ReadText("MoreGames", "MoreGamesImageLink1", MoreGamesImgLink1);
    doc.ReadText("MoreGames", "MoreGamesImageLink2", MoreGamesImgLink2);
    doc.ReadText("MoreGamesIcon_1", "MoreGamesIcon_1_Url", moreGamesIconUrl_1);
    doc.ReadText("MoreGamesIcon_1", "MoreGamesIcon_1_Link", moreGamesIconLink_1);
    doc.ReadText("MoreGamesIcon_2", "MoreGamesIcon_2_Url", moreGamesIconUrl_2);
    doc.ReadText("MoreGamesIcon_2", "MoreGamesIcon_2_Link", moreGamesIconLink_2);
}

void BriskoXMLReader::CheckForMenuScene() {
    AdScript* ads = AdScript::_instance.get();
    if (!ads) return;
    // Only exactly 1 asks for the advert. The field starts at 0, so without a document the menu
    // scene opens directly.
    if (MenuAdActive == 1) {
        ads->Invoke(&AdScript::CheckMenuAd, 1);
    } else {
        std::fprintf(stderr, "configuration: no menu advert (offline or switched off)\n");
        ads->OpenMenuScene();
    }
}

void BriskoXMLReader::CheckRateSharePopUp(int levelNumber) {
    AdScript* ads = AdScript::_instance.get();
    if (!ads || !ads->InternetRechability()) return;
    // Only the first three entries count: with "3_7_12_20", level 7 matches and level 20 does not.
    // An empty list matches no level, and a fractional entry such as 7.5 can never equal one.
    const auto listed = [levelNumber](const std::vector<float>& levels) {
        for (std::size_t i = 0; i < levels.size() && i < 3; ++i) {
            if (levels[i] == static_cast<float>(levelNumber)) return true;
        }
        return false;
    };
    // The two lists are tested separately, so a level named in both schedules both popups.
    if (listed(RateData)) ads->Invoke(&AdScript::ShowRatePopup, 1);
    if (listed(ShareData)) ads->Invoke(&AdScript::ShowSharePopup, 1);
}

void BriskoXMLReader::downLoadMenuAdImg(const std::string& url) {
    AdScript* ads = AdScript::_instance.get();
    // Without an ad manager the widget is null; the picture is still fetched and stored in the
    // World, but no widget is given its name.
    DownloadPicture(url, ads ? ads->MenuAdImage : nullptr, nullptr);
}

void BriskoXMLReader::downLoadExitAdImg(const std::string& url) {
    AdScript* ads = AdScript::_instance.get();
    DownloadPicture(url, ads ? ads->ExitAdImage : nullptr, nullptr);
}

void BriskoXMLReader::downLoad_MoreGames1_Img(const std::string& url) {
    AdScript* ads = AdScript::_instance.get();
    DownloadPicture(url, ads ? ads->MoreGamesImg1 : nullptr, nullptr);
}

void BriskoXMLReader::downLoad_MoreGames2_Img(const std::string& url) {
    AdScript* ads = AdScript::_instance.get();
    DownloadPicture(url, ads ? ads->MoreGamesImg2 : nullptr, nullptr);
}

void BriskoXMLReader::download_MoreGamesIcon_1(const std::string& url) {
    // The icon has no widget here. Its field receives the picture's name after a successful
    // decode, so a non-empty field means the picture has been stored.
    DownloadPicture(url, nullptr, &moreGamesIcon1Sprite);
}

void BriskoXMLReader::download_MoreGamesIcon_2(const std::string& url) {
    DownloadPicture(url, nullptr, &moreGamescon2Sprite);
}

// Gives each address one stable name. If "a/icon.png" holds "icon.png", then "b/icon.png" gets
// "2-icon.png" and a third such address "3-icon.png"; asking again for "b/icon.png" finds
// "2-icon.png" once more.
std::string BriskoXMLReader::PictureName(const std::string& url) {
    // Pictures are known by their file names; two addresses ending in the same name get
    // names of their own.
    const std::string base = FileNameOf(url);
    std::string name = base;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const auto& [known, address] : pictureNames_) {
            if (known == name) {
                if (address == url) return name;
                taken = true;
            }
        }
        if (!taken) break;
        name = std::to_string(n) + "-" + base;
    }
    // Recorded when the download is requested, not when it ends, so two transfers under way at
    // once cannot claim the same name.
    pictureNames_.emplace_back(name, url);
    return name;
}

void BriskoXMLReader::DownloadPicture(const std::string& url, engine::Image* widget,
                                      std::string* name) {
    if (url.empty()) return;
    // Relative picture addresses are resolved against the document's transfer address, or against
    // XMLLink when no transfer exists.
    const std::string base = www ? www->url : XMLLink;
    const std::string address = services::ResolveUrl(base, url);
    if (address.empty()) {
        std::fprintf(stderr, "configuration: picture address \"%s\" cannot be read\n", url.c_str());
        return;
    }
    engine::Ref<BriskoXMLReader> self(this);
    // The widget may be destroyed while the transfer runs, so it is held by Ref and looked up
    // again in the callback.
    engine::Ref<engine::Image> target(widget);
    const std::string pictureName = PictureName(address);
    services::Services::http().Get(
        address, services::BodyKind::Picture,
        [self, target, name, pictureName](const services::HttpTransfer& t) {
            // Has to come first: name points at a field of this component and would dangle once
            // the component is gone.
            if (!self) return;
            if (!t.ok()) {
                std::fprintf(stderr, "configuration: picture %s not downloaded: %s\n",
                             t.url.c_str(), t.error.c_str());
                return;
            }
            std::string why;
            // A failed download or decode returns before anything is assigned, so the widget and
            // the icon field keep what they had.
            auto picture = services::Services::pictures().Decode(t.body, t.url, why);
            if (!picture) {
                std::fprintf(stderr, "configuration: picture %s refused: %s\n", t.url.c_str(),
                             why.c_str());
                return;
            }
            // The picture is stored before its name is handed out, so whoever sees the name can
            // already find the picture.
            engine::World::Current().pictures().Put(pictureName, std::move(picture));
            if (engine::Image* image = target.get()) image->sprite = pictureName;
            if (name) *name = pictureName;
        });
}

}  // namespace game
