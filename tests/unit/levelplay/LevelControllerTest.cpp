/*
 * Checks how the GameController chooses a level, records progress, carries the music on and reuses
 * its coin effects. A level is chosen in one of two ways: from the stored level number when the
 * player came from the menu, or from the values given to Play otherwise. Several tests load the
 * scene repeatedly in one process, which shows what survives a reload.
 */
#include "GameFixture.h"

#include "frontend/GameEnum.h"
#include "platform/engine/audio/AudioSystem.h"

namespace {

using game::GameController;
using game::GameEnum;

class LevelControllerTest : public GameFixture {};

// In these cases the count rises by one when it equals levelNumber and stays as it is otherwise.
// With 2 unlocked and levelNumber 2, level 3 is completed and the count becomes 3; with 5
// unlocked, the same level changes nothing.
TEST_F(LevelControllerTest, UnlockRuleRaisesOnlyWhenTheLevelIsAtTheFrontier) {
    struct Case {
        int unlocked, levelNumber, expected;
    };
    // levelNumber is the completed level minus one.
    for (const Case c :
         {Case{1, 0, 1}, Case{1, 1, 2}, Case{2, 2, 3}, Case{5, 2, 5}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "U=" << c.unlocked << " N=" << c.levelNumber);
        // Makes the controller read the stored level number, so the 1 given to Play below has no
        // effect.
        GameController::cameFromMenu = true;
        store.SetInt(GameEnum::levelUnlocked, c.unlocked);
        store.SetInt("levelNumber", c.levelNumber);
        Play(1);
        EXPECT_EQ(controller().currentLevel, c.levelNumber + 1);
        controller().LevelComplete();
        EXPECT_EQ(store.GetInt(GameEnum::levelUnlocked), c.expected);
    }
}

TEST_F(LevelControllerTest, DirectStartPlaysTheSceneLevelAndNeverWritesTheUnlockCount) {
    // Would mean level 10 if it were read; a direct start must ignore it.
    store.SetInt("levelNumber", 9);
    Play(4, 2);
    EXPECT_TRUE(controller().isTesting);
    EXPECT_EQ(controller().currentLevel, 4);
    EXPECT_EQ(controller().myPlayer->name, "Vehicle2");
    EXPECT_TRUE(controller().myLevel->activeSelf());
    controller().LevelComplete();
    // Checks for the key itself, because a default value read back would hide a write.
    EXPECT_FALSE(store.HasKey(GameEnum::levelUnlocked));
}

TEST_F(LevelControllerTest, StoredLevelPastTheLastPlaysTheLast) {
    GameController::cameFromMenu = true;
    store.SetInt("levelNumber", 40);
    Play(1);
    EXPECT_EQ(controller().currentLevel, scenes::Catalog::kLevelCount);
    EXPECT_EQ(controller().myLevel->name, "Level25");
}

TEST_F(LevelControllerTest, MusicPlaylistCarriesOnAcrossLevels) {
    std::vector<std::string> played;
    for (int run = 0; run < 4; ++run) {
        // The list of plays keeps growing across loads, so each run looks only at what was added
        // after this point.
        const std::size_t before = world->audio().plays().size();
        Play(2);
        Seconds(4.1);
        const auto& plays = world->audio().plays();
        for (std::size_t i = before; i < plays.size(); ++i) {
            if (plays[i].clip.rfind("music_level_", 0) == 0) played.push_back(plays[i].clip);
        }
    }
    // Each load starts the piece after the last one, and the fourth wraps round to the first.
    EXPECT_EQ(played, (std::vector<std::string>{"music_level_1", "music_level_2", "music_level_3",
                                                "music_level_1"}));
}

TEST_F(LevelControllerTest, EveryLevelPieceLastsAMinuteAndStreamsFromItsFile) {
    Play(1);
    ASSERT_FALSE(controller().bgClips.empty());
    for (const engine::ClipRef& clip : controller().bgClips) {
        SCOPED_TRACE(clip->name);
        EXPECT_GE(clip->length, 60) << "read from the file's header";
        EXPECT_TRUE(clip->streamed);
    }
    // The ambience plays beside the music, so it cannot take the one stream.
    EXPECT_FALSE(controller().playBgSound->streamed);
    EXPECT_GT(controller().playBgSound->length, 0);
}

TEST_F(LevelControllerTest, CoinEffectPoolHoldsTenAndSkipsWhenAllAreShown) {
    Play(2);
    Frames(1);
    ASSERT_EQ(controller().coinEffectList.size(), 10u);
    // No frame runs inside the loop, so no effect can hide itself and free its place. The last two
    // coins find the pool full: they are counted but show no effect.
    for (int i = 0; i < 12; ++i) {
        controller().IncreaseCoinCount();
        controller().ShowCoinEffect(engine::Vec3(0, 1, 10.0f + i));
    }
    int shown = 0;
    for (engine::GameObject* fx : controller().coinEffectList) shown += fx->activeSelf();
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(controller().coinsCollected, 12);
    EXPECT_EQ(controller().coinCollectText->text, " 12");
    // Each copy hides itself half a second later and is free again.
    Seconds(0.6);
    shown = 0;
    for (engine::GameObject* fx : controller().coinEffectList) shown += fx->activeSelf();
    EXPECT_EQ(shown, 0);
}

}  // namespace
