/*
 * Holds the shipped levels to design rules about obstacles, markers, sight, colours and the coin
 * economy. The fixture loads the catalog and the default looks once for the suite, and the tests
 * then read the shared level list without changing it. In these checks z runs along the track and
 * x across it, and obstacles are placed by their centre, so the near face is at z minus half the
 * depth. The speed ramp, camera distance and pick-up rate are written out again here as constants,
 * so a change to them in the game needs the same change in these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Art.h"
#include "art/Look.h"
#include "scenes/content/Content.h"
#include "scenes/content/LevelCatalog.h"

// The rules every shipped level keeps, checked over the real files.
namespace {

using scenes::Catalog;
using scenes::LevelDef;

// Added to half an obstacle's width, so that the vehicle's body counts and not just its centre.
constexpr float kCarHalfWidth = 0.95f;
// Widens obstacles in the coin test, so a coin may not touch one with its edge either.
constexpr float kCoinRadius = 0.7f;

class LevelDesignTest : public ::testing::Test {
  protected:
    // The root must be set before Catalog::Load, which takes its files from there.
    static void SetUpTestSuite() {
        scenes::Content::SetRoot(TEST_CONTENT_DIR);
        Catalog::Load();
        art::LoadDefaultLooks(std::string(TEST_CONTENT_DIR) + "/art/defaults.json");
    }
    static const std::vector<LevelDef>& levels() { return Catalog::levels(); }
};

TEST_F(LevelDesignTest, AnUnsteeredRunMeetsAnObstacleOnTheCentreLineWithin300Units) {
    for (const LevelDef& d : levels()) {
        bool found = false;
        for (const auto& o : d.obstacles) {
            // The half widths add up: an obstacle 4 wide is in the way when its centre is within 2
            // + 0.95 = 2.95 of the centre line. Its near face decides the distance, so a deep
            // obstacle centred past 300 can still count.
            found |= std::abs(o.x) < o.size.x / 2 + kCarHalfWidth && o.z - o.size.z / 2 <= 300;
        }
        EXPECT_TRUE(found) << d.file;
    }
}

TEST_F(LevelDesignTest, LengthsRiseFromAbout600ToAbout3000) {
    // Stops the test before front() and back() are called on a list of the wrong size.
    ASSERT_EQ(levels().size(), static_cast<std::size_t>(Catalog::kLevelCount));
    EXPECT_NEAR(levels().front().length, 600, 60);
    EXPECT_NEAR(levels().back().length, 3000, 150);
    // Starts at 1 because each level is compared with the one before it; equal lengths fail too.
    for (std::size_t i = 1; i < levels().size(); ++i) {
        EXPECT_GT(levels()[i].length, levels()[i - 1].length) << levels()[i].file;
    }
}

TEST_F(LevelDesignTest, TheFinishGateComesBeforeTheLineAndNothingLiesBeyondTheGate) {
    for (const LevelDef& d : levels()) {
        SCOPED_TRACE(d.file);
        EXPECT_LT(d.finishGate, d.finishLine);
        EXPECT_LE(d.finishLine, d.length);
        for (const auto& o : d.obstacles)
            EXPECT_LT(o.z + o.size.z / 2, d.finishGate) << o.kind << " at " << o.z;
        // No train size is read here; a fixed 5 units past z must still lie before the gate.
        for (const auto& t : d.trains) EXPECT_LT(t.z + 5, d.finishGate) << "train at " << t.z;
        // The last coin is count - 1 spacings after the first: 5 coins from z = 100 at spacing 3
        // end at 112. Coins are held to the finish line, not to the gate like the obstacles and
        // markers.
        for (const auto& c : d.coins)
            EXPECT_LT(c.z + c.spacing * static_cast<float>(c.count - 1), d.finishLine);
        for (float z : d.savePoints) EXPECT_LT(z, d.finishGate);
        for (float z : d.slowMotion) EXPECT_LT(z, d.finishGate);
    }
}

TEST_F(LevelDesignTest, SceneryStandsOffTheTrack) {
    // Scenery has no collider: on the track the vehicle would drive through it.
    for (const LevelDef& d : levels()) {
        for (const auto& s : d.scenery) {
            // One of the two is enough, so a thing may hang over the track if it is at least 8 up.
            // The test looks at the position alone and takes no account of the size of the piece.
            EXPECT_TRUE(std::abs(s.position.x) >= 9 || s.position.y >= 8)
                << d.file << ": " << s.kind << " at " << s.position.x << ", " << s.position.y
                << ", " << s.position.z;
        }
    }
}

TEST_F(LevelDesignTest, TheTutorialLevelIsClearWhereTheHintsHoldTheVehicle) {
    // The hints hold the vehicle near z = 18 and z = 64 and are over by about z = 140.
    const LevelDef& first = levels().front();
    // The near face counts, which leaves at least 10 units free after the hints end.
    for (const auto& o : first.obstacles)
        EXPECT_GT(o.z - o.size.z / 2, 150) << o.kind << " at " << o.z;
    EXPECT_TRUE(first.trains.empty());
}

TEST_F(LevelDesignTest, NoCoinSitsInsideAnObstacle) {
    for (const LevelDef& d : levels()) {
        for (const auto& c : d.coins) {
            for (int k = 0; k < c.count; ++k) {
                // A row may run diagonally, since dx moves each next coin sideways: with x = 1 and
                // dx = 0.5 the third coin (k = 2) is at x = 2.
                const float x = c.x + c.dx * static_cast<float>(k);
                const float z = c.z + c.spacing * static_cast<float>(k);
                for (const auto& o : d.obstacles) {
                    // Seen from above, with height ignored. An obstacle 4 wide and 2 deep keeps
                    // coin centres out of 2.7 units to either side and 1.7 units along the track;
                    // both must be undercut for an overlap.
                    const bool inside = std::abs(x - o.x) < o.size.x / 2 + kCoinRadius &&
                                        std::abs(z - o.z) < o.size.z / 2 + kCoinRadius;
                    EXPECT_FALSE(inside) << d.file << ": coin at " << x << ", " << z << " in the "
                                         << o.kind << " at " << o.x << ", " << o.z;
                }
            }
        }
    }
}

TEST_F(LevelDesignTest, SetPiecesArriveThroughTheSet) {
    // Every level has a checkpoint; slow motion starts at level 5; trains run on some levels.
    int withTrains = 0, withSlowMotion = 0;
    for (std::size_t i = 0; i < levels().size(); ++i) {
        const LevelDef& d = levels()[i];
        EXPECT_FALSE(d.savePoints.empty()) << d.file;
        // The index starts at 0, so this covers levels 1 to 4.
        if (i < 4) {
            EXPECT_TRUE(d.slowMotion.empty()) << d.file;
        }
        // A bool adds 0 or 1, so these count levels and not the trains or markers in them.
        withTrains += !d.trains.empty();
        withSlowMotion += !d.slowMotion.empty();
    }
    EXPECT_GE(withTrains, 5);
    EXPECT_GE(withSlowMotion, 5);
}

TEST_F(LevelDesignTest, EveryObstacleIsInSightForAtLeastSixTenthsOfASecond) {
    // The vehicle's ramp: +0.05 a frame at 60 frames a second from the level's start speed, to
    // 45. The camera rides 9 units behind; a thing is seen once the fog hides less than three
    // quarters of it, and the renderer draws nothing past the fog's end.
    constexpr float kCameraBehind = 9, kSeen = 0.75f, kLeast = 0.6f;
    // Steps through the ramp frame by frame until z is covered, because speed grows with time and
    // not with distance. From a start speed of 20 the first frame gives 20.05 and moves about 0.33
    // units. For z of 0 or less the start speed comes back unchanged.
    auto speedAt = [](const LevelDef& d, float z) {
        float v = d.charSpeed, travelled = 0;
        while (travelled < z) {
            v = std::min(v + 0.05f, 45.0f);
            travelled += v / 60;
        }
        return v;
    };
    for (const LevelDef& d : levels()) {
        SCOPED_TRACE(d.file);
        ASSERT_LT(d.fogStart, d.fogEnd);
        // Fog from 10 to 90 is three quarters thick at 10 + 0.75 * 80 = 70 units from the camera.
        // Taking off the 9 units the camera rides behind leaves 61 units ahead of the vehicle.
        const float sight = d.fogStart + kSeen * (d.fogEnd - d.fogStart) - kCameraBehind;
        for (const auto& o : d.obstacles) {
            const float z = o.z - o.size.z / 2;
            // Uses the speed reached at the obstacle for the whole approach. On a rising ramp that
            // is the highest speed on the way, so the time is not overstated: 61 units at 45 a
            // second are about 1.36 seconds.
            EXPECT_GE(sight / speedAt(d, z), kLeast) << o.kind << " at " << o.z;
        }
        // The train's own speed is added because the two are taken to close in on each other.
        for (const auto& t : d.trains)
            EXPECT_GE(sight / (speedAt(d, t.z) + t.speed), kLeast) << "train at " << t.z;
    }
}

TEST_F(LevelDesignTest, TheHazardColourIsNoLevelThemesColour) {
    // Obstacles and trains carry glowing stripes of one colour; no tunnel, track or fog colour
    // of any level comes near it, neither in hue (for colours with any) nor as a whole.
    constexpr float kLeastHueDegrees = 25, kLeastDistance = 0.35f;
    // Gives the HSV hue in degrees and hands the saturation back through the reference. A grey
    // returns hue 0, which says nothing about it, so callers must look at the saturation before
    // using the hue.
    auto hue = [](const engine::Color& c, float& saturation) {
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        saturation = hi > 0 ? (hi - lo) / hi : 0;
        if (hi - lo < 1e-4f) return 0.0f;
        float h = hi == c.r   ? (c.g - c.b) / (hi - lo)
                  : hi == c.g ? 2 + (c.b - c.r) / (hi - lo)
                              : 4 + (c.r - c.g) / (hi - lo);
        // Adding 360 first lifts the negative hues of the red branch: red 1, green 0, blue 0.5
        // gives h = -0.5, so -30 degrees becomes 330.
        return std::fmod(h * 60 + 360, 360.0f);
    };
    const engine::Color hazard = art::HazardColor();
    float hazardSaturation = 0;
    const float hazardHue = hue(hazard, hazardSaturation);
    // A pale hazard colour would have no dependable hue to compare the others with.
    ASSERT_GT(hazardSaturation, 0.7f);
    for (const LevelDef& d : levels()) {
        const art::Look tunnel(d.tunnelLook, "tunnel"), track(d.trackLook, "track");
        // Passed as the fallback colour; the loop below skips whatever has zero alpha, so a part
        // that comes back as this is not compared.
        const engine::Color none{0, 0, 0, 0};
        const std::pair<const char*, engine::Color> theme[] = {
            {"fog", d.fogColor},
            {"tunnel wall", tunnel.Color("wall", none)},
            {"tunnel rib", tunnel.Color("rib", none)},
            {"tunnel light", tunnel.Color("light", none)},
            {"track surface", track.Color("surface", none)},
            {"track line", track.Color("line", none)},
            {"track kerb", track.Color("kerb", none)},
            {"track wall", track.Color("wall", none)},
            {"track light", track.Color("light", none)},
        };
        for (const auto& [part, c] : theme) {
            SCOPED_TRACE(d.file + ": " + part);
            if (c.a == 0) continue;
            // Straight-line distance in RGB, where black and white are about 1.73 apart. Alpha
            // plays no part.
            const float apart = std::sqrt((c.r - hazard.r) * (c.r - hazard.r) +
                                          (c.g - hazard.g) * (c.g - hazard.g) +
                                          (c.b - hazard.b) * (c.b - hazard.b));
            EXPECT_GE(apart, kLeastDistance);
            float saturation = 0;
            const float h = hue(c, saturation);
            // Near grey, a tiny change of colour swings the hue widely, so such colours answer to
            // the distance rule alone.
            if (saturation > 0.25f) {
                // Takes the shorter way round the colour circle. Hues 350 and 10 give 340 + 540 =
                // 880, which fmod turns into 160; less 180 that is -20, so they are 20 degrees
                // apart and not 340.
                const float dh = std::abs(std::fmod(h - hazardHue + 540, 360.0f) - 180);
                EXPECT_GE(dh, kLeastHueDegrees) << "hue " << h;
            }
        }
    }
}

TEST_F(LevelDesignTest, OnePassBuysAboutFourVehiclesAndAboutTenPassesBuyThemAll) {
    // A player picks up about four coins in five; content/ECONOMY.md writes the figures down.
    constexpr double kPickUp = 0.8;
    int coins = 0;
    for (const LevelDef& d : levels()) {
        for (const auto& row : d.coins) coins += row.count;
    }
    std::vector<int> prices;
    for (const auto& v : Catalog::vehicles()) prices.push_back(v.price);
    ASSERT_EQ(prices.size(), static_cast<std::size_t>(Catalog::kVehicleCount));
    // Must come before the sort, because front() means the first vehicle in catalog order. The
    // free one is then removed so that it does not count as a purchase.
    EXPECT_EQ(prices.front(), 0);  // owned from the start
    prices.erase(prices.begin());
    std::sort(prices.begin(), prices.end());
    const double pass = kPickUp * coins;
    int affordable = 0;
    // Buying the cheapest first gives the largest number one pass can pay for. With 100 coins and
    // prices 20, 30 and 60, the first two cost 50 and the third would make 110, so the answer is
    // 2. The size check comes first to keep the index in range.
    for (double spent = 0; affordable < static_cast<int>(prices.size()) &&
                           spent + prices[static_cast<std::size_t>(affordable)] <= pass;) {
        spent += prices[static_cast<std::size_t>(affordable++)];
    }
    EXPECT_GE(affordable, 3) << coins << " coins on the tracks";
    EXPECT_LE(affordable, 5) << coins << " coins on the tracks";
    double all = 0;
    for (int p : prices) all += p;
    // The quotient is the number of passes that pay for everything: at 800 coins a pass, prices
    // adding up to 6400 to 9600 would fit.
    EXPECT_GE(all / pass, 8.0);
    EXPECT_LE(all / pass, 12.0);
}

}  // namespace
