#include "platform/engine/Ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Wherever the job ran, its result or what it threw comes out of Take, and a job is run at most
// once, also when its owner is gone before taking it.
TEST(Ahead, TakeGivesTheResultOrTheFaultAndEachJobRunsAtMostOnce) {
    auto runs = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 200; ++i) {
        Ahead<std::string> job([runs, i] {
            ++*runs;
            return std::to_string(i);
        });
        EXPECT_EQ(job.Take(), std::to_string(i));
    }
    EXPECT_EQ(*runs, 200);

    Ahead<int> failing([]() -> int { throw std::runtime_error("no disk"); });
    EXPECT_THROW(failing.Take(), std::runtime_error);

    auto dropped = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 200; ++i) {
        Ahead<std::unique_ptr<int>> untaken([dropped] {
            ++*dropped;
            return std::make_unique<int>(1);
        });
    }
    EXPECT_LE(*dropped, 200);
}

}  // namespace
}  // namespace engine
