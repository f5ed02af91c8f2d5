/*
 * Gives each ad test its own running game at the main menu, with a data directory of its own.
 * SetUp starts the session, opens the first scene and runs it to the menu, then takes the ad
 * manager and the configuration reader from their static instances. A test changes fills or reader
 * values, moves game time on with Frames or Seconds, and reads the outcome from the sandbox's
 * records or the store. TearDown ends the session before deleting its directory.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdScript.h"
#include "app/Session.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/ads/AdSandbox.h"
#include "promo/BriskoXMLReader.h"
#include "scenes/content/Content.h"

// The whole game as the sim runs it, with the sandbox networks, from the start-up scene to the
// menu; the ad manager and the configuration values are then at hand.
class AdFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // stores.
        dir = std::filesystem::temp_directory_path() /
              ("slipstream-ads-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        app::Options o;
        o.dataDir = dir.string();
        o.contentDir = TEST_CONTENT_DIR;
        o.sim = true;
        // Read once per start, so a derived fixture has to set adTest before SetUp runs, for
        // instance in its constructor.
        o.adTest = adTest;
        std::string error;
        session = app::Session::Start(o, error);
        ASSERT_TRUE(session) << error;
        ASSERT_TRUE(session->OpenFirstScene(o, error)) << error;
        game::AdScript::logDecisions = false;
        Seconds(7.5);
        ASSERT_EQ(session->world().activeScene()->name(), "MainMenu");
        ads = game::AdScript::_instance.get();
        reader = game::BriskoXMLReader::mee.get();
        ASSERT_TRUE(ads && reader);
    }
    void TearDown() override {
        game::AdScript::logDecisions = true;
        session.reset();
        std::filesystem::remove_all(dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) session->Frame();
    }
    // Rounds to the nearest frame at 60 a second: 1.45 s is 87 frames, 0.02 s is 1.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    services::AdSandbox& sandbox() { return session->ads(); }
    void Fill(const char* net, const char* what, const char* state) {
        std::string error;
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(sandbox().SetFill(net, what, state, error)) << error;
    }
    // The networks of the adverts shown since `from`, the in-house popup as "internal".
    std::string ShownSince(std::size_t from) const {
        std::string out;
        const auto& shown = session->ads().shown();
        for (std::size_t i = from; i < shown.size(); ++i)
            out += (out.empty() ? "" : " ") + shown[i].network;
        return out;
    }
    bool InternalShown() const {
        return ads->internalAdPopup && ads->internalAdPopup->activeInHierarchy();
    }
    void Press(const std::string& name) {
        // When several active buttons share the name, the last in component order is pressed.
        engine::Button* top = nullptr;
        for (engine::Component* c : session->world().components()) {
            auto* b = dynamic_cast<engine::Button*>(c);
            if (b && b->isActiveAndEnabled() && b->gameObject()->name == name) top = b;
        }
        ASSERT_NE(top, nullptr) << "no active button " << name;
        top->PointerDown();
        top->PointerUp();
        top->Click();
    }
    int Coins() { return session->store().GetInt("totalCoins", 0); }

    bool adTest = false;
    std::filesystem::path dir;
    std::unique_ptr<app::Session> session;
    game::AdScript* ads = nullptr;
    game::BriskoXMLReader* reader = nullptr;
};
