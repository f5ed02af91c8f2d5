/*
 * Reads and writes the saved progress through PlayerPrefs, so the getters and setters hold no copy
 * of their own. FirstRun fills in keys that are absent, while CreditCoins changes the coin balance
 * within the limits of an int.
 */
#include "frontend/GameEnum.h"

#include <algorithm>
#include <climits>

#include "platform/services/PlayerPrefs.h"

namespace game {

using services::PlayerPrefs;

int GameEnum::LevelNumber() {
    return PlayerPrefs::GetInt("levelNumber");
}
void GameEnum::SetLevelNumber(int value) {
    PlayerPrefs::SetInt("levelNumber", value);
}

int GameEnum::CreditCoins(int coins) {
    // The sum is made in 64 bits because int overflow is undefined. A balance of 2147483647 plus
    // 100 is then clamped back to 2147483647.
    const long long sum = static_cast<long long>(PlayerPrefs::GetInt(totalCoins)) + coins;
    const int balance = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    PlayerPrefs::SetInt(totalCoins, balance);
    return balance;
}

int GameEnumsData::isRadeDone() {
    return PlayerPrefs::GetInt("ratedone");
}
void GameEnumsData::SetIsRadeDone(int value) {
    PlayerPrefs::SetInt("ratedone", value);
}
int GameEnumsData::isShareDone() {
    return PlayerPrefs::GetInt("sharedone");
}
void GameEnumsData::SetIsShareDone(int value) {
    PlayerPrefs::SetInt("sharedone", value);
}

void FirstRun::SetGiftFlags() {
    // These flags are stored as the text "false" or "true", unlike the integer flags above.
    for (const std::string* key :
         {&GameEnumsData::isFbLike, &GameEnumsData::isShare, &GameEnumsData::isSubscribe}) {
        if (!PlayerPrefs::HasKey(*key)) PlayerPrefs::SetString(*key, "false");
    }
}

void FirstRun::SetProgress() {
    // Presence is tested, not value, so a player who has spent down to 0 coins is left alone.
    if (!PlayerPrefs::HasKey(GameEnum::totalCoins)) PlayerPrefs::SetInt(GameEnum::totalCoins, 0);
    if (!PlayerPrefs::HasKey(GameEnum::vehiclePurchased)) {
        PlayerPrefs::SetString(GameEnum::vehiclePurchased, "100000000000000");
    }
    if (!PlayerPrefs::HasKey(GameEnum::levelUnlocked))
        PlayerPrefs::SetInt(GameEnum::levelUnlocked, 1);
}

}  // namespace game
