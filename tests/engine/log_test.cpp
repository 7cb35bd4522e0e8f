/*
 * Runs a table of strings through Debug::StripRichText and checks that the rich text tags in it
 * are removed while unknown tags, comparison signs, an unfinished tag and empty text come out
 * unchanged.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(LogConsole, RichTextTagsAreStrippedOtherBracketsStay) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<b><color=green>!!!START GAME!!!</color></b>", "!!!START GAME!!!"},
        {"<size=20>big</size> and <i>slanted</i>", "big and slanted"},
        {"<color=#FF0000>red</color>", "red"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"open <b", "open <b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Debug::StripRichText(c.in), c.out) << c.in;
}

}  // namespace
