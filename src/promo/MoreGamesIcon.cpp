/*
 * Dresses two icons from the reader in Awake and turns taps on them into links and events.
 * OnEnable checks the first identifier copied there, while OnButtonClick reads the links from the
 * reader again at each tap.
 */
#include "promo/MoreGamesIcon.h"

#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/device/InstalledApps.h"
#include "promo/BriskoXMLReader.h"
#include "promo/PromoTaps.h"

namespace game {

void MoreGamesIcon::Awake() {
    const BriskoXMLReader* reader = BriskoXMLReader::mee.get();
    // Hidden without a reader or with the icons switched off. Awake carries on after this, so
    // instance is set even for a hidden pair.
    if (!reader || reader->moreGamesIconsActive == 0) gameObject()->SetActive(false);
    instance = this;
    if (!reader) return;
    if (mgIconImg_1) mgIconImg_1->sprite = reader->moreGamesIcon1Sprite;
    if (mgIconImg_2) mgIconImg_2->sprite = reader->moreGamescon2Sprite;
    mgIconBundleId_1 = reader->moreGamesIconLink_1;
    mgIconBundleId_2 = reader->moreGamesIconLink_2;
}

void MoreGamesIcon::OnEnable() {
    std::fprintf(stderr, IsAppInstalled(mgIconBundleId_1) ? "Application installed \n"
                                                          : "Application not installed \n");
}

void MoreGamesIcon::OnButtonClick(const std::string& BtnName) {
    const BriskoXMLReader* reader = BriskoXMLReader::mee.get();
    // Without a reader the tap is still reported, and an unknown name does nothing.
    if (BtnName == "MoreGamesIcon1") {
        if (reader) OpenLink(reader->moreGamesIconLink_1);
        ReportTap(services::ProgressionStatus::Start, "MoreGamesIconClicked1" + ActiveSceneName());
    } else if (BtnName == "MoreGamesIcon2") {
        if (reader) OpenLink(reader->moreGamesIconLink_2);
        ReportTap(services::ProgressionStatus::Start, "MoreGamesIconClicked2" + ActiveSceneName());
    }
}

bool MoreGamesIcon::IsAppInstalled(const std::string& bundleID) {
    return services::HasDesktopEntry(bundleID);
}

}  // namespace game
