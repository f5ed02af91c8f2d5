/*
 * Adds 200 coins to a saved balance by two routes, the wallet call and the completion of a level,
 * and expects the same result from both. Each route is tried from zero and from 50 below the
 * largest int, where the plain sum would overflow.
 */
#include <climits>

#include "GameFixture.h"
#include "frontend/GameEnum.h"
#include "frontend/PageHandler.h"

namespace {

using game::GameEnum;

class CoinCreditTest : public GameFixture {};

// Both ways coins reach the saved balance go through one writer that stops at the limit.
TEST_F(CoinCreditTest, WalletAndLevelCreditAddUpAndStopAtTheLimit) {
    enum class Source { WalletAdd, LevelCredit };
    struct Case {
        Source source;
        int before, expected;
    };
    for (const Case c :
         {Case{Source::WalletAdd, 0, 200}, Case{Source::WalletAdd, INT_MAX - 50, INT_MAX},
          Case{Source::LevelCredit, 0, 200}, Case{Source::LevelCredit, INT_MAX - 50, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << (c.source == Source::WalletAdd ? "wallet" : "level")
                                        << " from " << c.before);
        store.SetInt(GameEnum::totalCoins, c.before);
        if (c.source == Source::WalletAdd) {
            game::PageHandler::AddCoins(200);
        } else {
            Play(1);
            // Set directly, so the credit does not depend on which coins the vehicle would touch.
            controller().coinsCollected = 200;
            controller().LevelComplete();
            ASSERT_NE(engine::GameObject::Find("levelCompletePage"), nullptr);
            // This label shows the whole balance after the credit, not the 200 earned, so it too
            // must stop at the limit.
            EXPECT_EQ(
                engine::GameObject::Find("completeCoinsText")->GetComponent<engine::Text>()->text,
                std::to_string(c.expected));
        }
        EXPECT_EQ(store.GetInt(GameEnum::totalCoins), c.expected);
    }
}

}  // namespace
