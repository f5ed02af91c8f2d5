#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}
namespace services {
struct HttpTransfer;
}

namespace game {

class ConfigDocument;

// The remote configuration: downloaded once at every start, cached in the data folder, read
// into the fields below, with the promotional pictures fetched beside it. Five seconds after
// the download has ended, either way, it hands the start-up over to the ad manager. Other
// components only read these fields, through `mee`.
class BriskoXMLReader : public engine::Component {
  public:
    static inline engine::Ref<BriskoXMLReader> mee;

    std::string gameXmlName = "AdsetupXML.xml";
    std::string XMLLink;
    std::string OneSignalId;
    std::string MenuAdImageUrl, MenuAdImageLink, ExitAdImageUrl, ExitAdImageLink;
    std::shared_ptr<const services::HttpTransfer> www;
    std::string RateLevelNum, RateDescriptionText, ShareLevelNum, ShareDescriptionText;
    int AdsActive = 0, MenuAdActive = 0, moreGamesIconsActive = 0, internalAdsActive = 0,
        InternalAdsShowFromXML = 0;
    float LC_delay = 0, LF_Delay = 0;
    std::string showAdFromIndex;
    std::string MoreGamesImgUrl1, MoreGamesImgUrl2, MoreGamesImgLink1, MoreGamesImgLink2,
        moreGamesIconUrl_1, moreGamesIconLink_1, moreGamesIconUrl_2, moreGamesIconLink_2;
    std::string AdsOrderValue, RewardedAdsOrderValue, internalAdsOrderValue;
    // Empty until a document has given them: a list in a document has at least one entry.
    std::vector<float> RateData, ShareData, adsOrderData, rewardedAdsOrderData;
    std::vector<int> internalAdsOrderData;
    // Runtime picture names of the downloaded icon pictures, empty until they arrive.
    std::string moreGamesIcon1Sprite, moreGamescon2Sprite;

    // True once a downloaded document has been read (its values may still be partly refused).
    bool documentRead = false;

    void Awake() override;

    void DownloadXmlFromServer();
    void GetXmlData();
    void CheckForMenuScene();
    void CheckRateSharePopUp(int levelNumber);

    void downLoadMenuAdImg(const std::string& url);
    void downLoadExitAdImg(const std::string& url);
    void downLoad_MoreGames1_Img(const std::string& url);
    void downLoad_MoreGames2_Img(const std::string& url);
    void download_MoreGamesIcon_1(const std::string& url);
    void download_MoreGamesIcon_2(const std::string& url);

    // Reads every value of a loaded document into the fields, in the document's order of
    // reading (the ad manager's ad delay among them, when there is one).
    void ReadValues(const ConfigDocument& doc);

  private:
    // Where a downloaded picture goes: a widget, or one of the icon picture names.
    void DownloadPicture(const std::string& url, engine::Image* widget, std::string* name);
    std::string PictureName(const std::string& url);
    std::vector<std::pair<std::string, std::string>> pictureNames_;  // name, address
};

}  // namespace game
