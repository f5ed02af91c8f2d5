/*
 * Compares two ways of reading a level: the catalog's own loading from disk, and
 * Catalog::ParseLevel on the document from Content::ParseJson. Either result becomes text, the
 * dumped level or "fault: " with the message, so one string comparison covers good and bad input.
 * The fixture builds a temporary content folder of links to the shipped files and makes it the
 * global root, and WriteLevel1 replaces the text of one level in it. TearDown must set the root
 * back, since later tests share it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenes/content/Content.h"
#include "scenes/content/LevelCatalog.h"

// The catalog reads plain level texts its own quick way: whatever a text holds, it must come out
// as the library's document of it gives it, or fail with the same message.
namespace {

namespace fs = std::filesystem;
using scenes::Catalog;
using scenes::Content;
using scenes::ContentError;
using scenes::LevelDef;

// Every field of a level, floats to the bit.
std::string Dump(const LevelDef& d) {
    // A field added to LevelDef has to be written here as well, or a difference in it goes unseen.
    std::ostringstream o;
    // Hexfloat shows the exact value, so floats one bit apart give different text, as do 0 and -0.
    // The default six digits would hide such differences.
    auto f = [&o](float v) { o << std::hexfloat << v << ' '; };
    auto v3 = [&f](const engine::Vec3& v) {
        f(v.x);
        f(v.y);
        f(v.z);
    };
    o << d.file << '\n';
    f(d.length);
    f(d.fogColor.r);
    f(d.fogColor.g);
    f(d.fogColor.b);
    f(d.fogColor.a);
    f(d.fogStart);
    f(d.fogEnd);
    // Looks are kept as JSON, and their dump also tells an integer 1 from a float 1.0.
    o << d.tunnelLook.dump() << d.trackLook.dump() << '\n';
    f(d.charSpeed);
    f(d.turnSpeed);
    f(d.tunnelTurnSpeed);
    for (const auto& x : d.obstacles) {
        o << "\nobstacle " << x.kind << ' ';
        f(x.x);
        f(x.z);
        v3(x.size);
        o << x.look.dump();
    }
    for (const auto& x : d.coins) {
        o << "\ncoins ";
        f(x.x);
        f(x.z);
        f(x.y);
        o << x.count << ' ';
        f(x.spacing);
        f(x.dx);
    }
    for (const auto& x : d.trains) {
        o << "\ntrain ";
        f(x.x);
        f(x.z);
        f(x.speed);
        f(x.stopAt);
        o << x.look.dump();
    }
    o << "\nmarkers ";
    for (float z : d.savePoints) f(z);
    // Both marker lists are bare numbers, so the slash keeps a save point from passing for a
    // slow-motion marker.
    o << "/ ";
    for (float z : d.slowMotion) f(z);
    for (const auto& x : d.scenery) {
        o << "\nscenery " << x.kind << ' ';
        v3(x.position);
        f(x.yaw);
        f(x.spin);
        o << x.look.dump();
    }
    o << '\n';
    f(d.finishGate);
    f(d.finishLine);
    o << d.timeLimit << ' ';
    f(d.timeToReach);
    return o.str();
}

// The level as the library's document gives it, or its fault.
std::string AsTheLibraryReadsIt(const std::string& text, const std::string& file) {
    try {
        // The file name goes to both steps because it shows up in the fault messages and in the
        // dumped level.
        return Dump(Catalog::ParseLevel(Content::ParseJson(text, file), file));
    } catch (const ContentError& e) {
        return std::string("fault: ") + e.what();
    }
}

std::string AsTheCatalogReadsIt(std::size_t level) {
    try {
        // Loads again on every call, so that a level file written just before is the one read. A
        // fault in another level's file would come out here too.
        Catalog::Load();
        return Dump(Catalog::levels().at(level));
    } catch (const ContentError& e) {
        return std::string("fault: ") + e.what();
    }
}

class LevelReadingTest : public ::testing::Test {
  protected:
    // A content folder of the shipped files with level 1 replaced.
    void SetUp() override {
        // A writable array, because mkdtemp puts the real name in place of the X's.
        char name[] = "/tmp/slipstream-levels-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
        for (const auto& e : fs::directory_iterator(TEST_CONTENT_DIR)) {
            // The levels folder is made as a real directory below. Were it a link, replacing a
            // file in it would change the shipped folder.
            if (e.path().filename() != "levels")
                fs::create_symlink(e.path(), root_ / e.path().filename());
        }
        fs::create_directory(root_ / "levels");
        for (const auto& e : fs::directory_iterator(fs::path(TEST_CONTENT_DIR) / "levels"))
            fs::create_symlink(e.path(), root_ / "levels" / e.path().filename());
        Content::SetRoot(root_);
    }
    void TearDown() override {
        Content::SetRoot(TEST_CONTENT_DIR);
        std::error_code ec;
        // Removes the links and not the files they point to. With the error code it reports a
        // failure there instead of throwing out of TearDown.
        fs::remove_all(root_, ec);
    }
    std::string WriteLevel1(const std::string& text) {
        const fs::path file = root_ / "levels/level01.json";
        // The link has to go first: opening it for writing would follow it and overwrite the
        // shipped level.
        fs::remove(file);
        std::ofstream(file) << text;
        return file.string();
    }
    fs::path root_;
};

TEST_F(LevelReadingTest, EveryShippedLevelIsTheLevelTheLibrarysDocumentGives) {
    Catalog::Load();
    ASSERT_EQ(Catalog::levels().size(), static_cast<std::size_t>(Catalog::kLevelCount));
    for (const LevelDef& d : Catalog::levels()) {
        std::ifstream in(d.file);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(Dump(d), AsTheLibraryReadsIt(text, d.file));
    }
}

TEST_F(LevelReadingTest, AnyTextGivesTheLevelOrTheFaultTheLibrarysDocumentGives) {
    // Leaves the object open, so a case built on it adds its own fields and the closing brace.
    const std::string head =
        R"({"fog": {"color": "#102030", "start": 10, "end": 90}, "finishGate": 500, )"
        R"("finishLine": 550, )";
    // Good and faulty texts are mixed: a repeated name, the same letter escaped and as raw UTF-8,
    // negative zero, a count written as 5.0, text after the end, an empty file. No expected result
    // is given, since the two readings need only agree.
    const std::string cases[] = {
        head + R"("length": 700, "length": 650})",  // the last of a name given twice
        head + R"("length": 600, "track": {"surface": "#333333", "parts": [1, -2, 2.5, -0, )"
               R"(1e2, true, null, {"a": []}]}})",
        head + R"("length": 600, "tunnel": {"wall": "caf\u00e9"}})",
        head + R"("length": 600, "coins": [{"x": 0, "z": 1e2, "count": 5.0}]})",
        head + R"("length": 600, "coins": [{"x": -0, "z": 100, "count": -0}]})",
        head + R"("length": 600, "obstacles": [{"kind": "block", "x": 1, "z": 2e2, "zz": 1, )"
               R"("aa": 2}]})",
        head + R"("length": 600, "scenery": [{"kind": "bl\u00f6ck", "pos": [1, 2, 3]}]})",
        head + R"("length": 600, "scenery": [{"kind": "bl)"
               "\xc3\xb6"
               R"(ck", "pos": [1, 2, 3]}]})",
        head + R"("length": 600, "obstacles": [{"kind": "gate", "x": 8.5, "z": 100}]})",
        head + R"("length": 600, "savePoints": [{"z": 100}, {"z": 700}], "timeLimit": true})",
        head + R"("length": 600, "timeToReach": 12.25, "vehicle": {"charSpeed": 1e-1}} )",
        head + R"("length": 600} x)",
        head + R"("length": 6e5})",
        "",
    };
    for (const std::string& text : cases) {
        const std::string file = WriteLevel1(text);
        // Index 0 is level01.json, the file just written.
        EXPECT_EQ(AsTheCatalogReadsIt(0), AsTheLibraryReadsIt(text, file)) << text;
    }
}

}  // namespace
