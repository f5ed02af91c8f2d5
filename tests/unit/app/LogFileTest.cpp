/*
 * Checks app::LogFile against real files in a temporary folder. The fixture points XDG_STATE_HOME
 * at that folder before a test body runs, so LogFile::Start writes slipstream/slipstream.log
 * inside it. Stop has to come before the log is read, because it ends the capture of standard
 * error.
 */
#include "app/LogFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("slipstream-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run go first, since an old log would upset the exact comparisons
        // in the tests.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(LogFileTest, WhatGoesToStandardErrorAlsoLandsInTheLogFile) {
    app::LogFile::Start();
    std::fprintf(stderr, "a line for the log\n");
    app::LogFile::Stop();
    std::fprintf(stderr, "a line after the log\n");
    const std::string log = Read(folder_ / "slipstream" / "slipstream.log");
    EXPECT_EQ(log, "a line for the log\n");
}

TEST_F(LogFileTest, RotationKeepsThreeFilesAndDropsTheOldest) {
    const fs::path log = folder_ / "game.log";
    // The current file counts as one of the three kept, so only .1 and .2 remain beside it. After
    // four rounds they hold "fourth" and "third", while "first" and "second" have dropped off the
    // end.
    for (const char* generation : {"first", "second", "third", "fourth"}) {
        std::ofstream(log) << generation;
        app::LogFile::Rotate(log, app::LogFile::kKept);
    }
    std::ofstream(log) << "current";
    EXPECT_EQ(Read(log), "current");
    EXPECT_EQ(Read(folder_ / "game.log.1"), "fourth");
    EXPECT_EQ(Read(folder_ / "game.log.2"), "third");
    EXPECT_FALSE(fs::exists(folder_ / "game.log.3"));
}

TEST_F(LogFileTest, AFullLogIsRotatedWhenTheGameStarts) {
    const fs::path log = folder_ / "slipstream" / "slipstream.log";
    fs::create_directories(log.parent_path());
    // A log of exactly kRotateBytes already counts as full, so the limit is inclusive.
    std::ofstream(log) << std::string(app::LogFile::kRotateBytes, 'x');
    app::LogFile::Start();
    std::fprintf(stderr, "fresh\n");
    app::LogFile::Stop();
    EXPECT_EQ(Read(log), "fresh\n");
    EXPECT_EQ(fs::file_size(log.string() + ".1"), app::LogFile::kRotateBytes);
}

}  // namespace
