/*
 * Checks where text is broken into lines, using a made-up width per character so that the expected
 * breaks need no font.
 */
#include "platform/backend/render/TextLines.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

// Every character is 10 wide.
float Width(const std::string& s) {
    return 10.0f * static_cast<float>(s.size());
}

TEST(BreakLines, BreaksAtSpacesWithinTheWidth) {
    struct Case {
        const char* text;
        float width;
        const char* lines;
    };
    for (const Case& c : {
             // "tap and" measures 70, while adding " hold" makes 120, over the 100 allowed, so the
             // break replaces that space.
             Case{"tap and hold to steer", 100, "tap and\nhold to\nsteer"},
             Case{"fits on one line", 1000, "fits on one line"},
             Case{"SLIPSTREAM", 50, "SLIPSTREAM"},  // a long word is never cut
             Case{"a SLIPSTREAM b", 50, "a\nSLIPSTREAM\nb"},
             Case{"two\nlines kept", 1000, "two\nlines kept"},  // its own breaks stay
             Case{"spaces   between", 1000, "spaces between"},
             Case{"", 100, ""},
             Case{"end\n", 100, "end\n"},
         }) {
        EXPECT_EQ(BreakLines(c.text, c.width, Width), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace backend
