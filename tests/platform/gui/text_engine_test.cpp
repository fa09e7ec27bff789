/*
 * Checks how text with escape codes, an escape byte followed by one letter, is split into lines of
 * styled runs. It also checks how plain_text removes those codes.
 */
#include <gtest/gtest.h>

#include "platform/gui/gauge.h"
#include "platform/gui/text_engine.h"

namespace tivaro::gui {
namespace {

TEST(TextEngine, EscapesAlignAndStyleLines)
{
    const auto lines = parse_text_engine("\x1b"
                                         "c\x1b"
                                         "b\x1b"
                                         "uNr.\n\x1b"
                                         "rright\x1b"
                                         "nplain");
    // Alignment, c for centre and r for right, applies to its own line. b and u set two run flags
    // that carry over into the next line, and n clears them and starts a new run. The first line
    // has one run because all its escapes come before its text.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].align, TextAlign::Centre);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0], (TextRun{"Nr.", true, false, true}));
    EXPECT_EQ(lines[1].align, TextAlign::Right);
    ASSERT_EQ(lines[1].runs.size(), 2u);
    EXPECT_EQ(lines[1].runs[0], (TextRun{"right", true, false, true}));  // styles run on
    EXPECT_EQ(lines[1].runs[1], (TextRun{"plain", false, false, false}));
}

TEST(TextEngine, PlainTextDropsEscapes)
{
    EXPECT_EQ(plain_text("\x1b"
                         "cError !\n\x1b"
                         "cCannot find antiword"),
              "Error !\nCannot find antiword");
    // The escape and the letter after it are dropped together, even when the letter is unknown. A
    // lone escape at the very end is dropped as well.
    EXPECT_EQ(plain_text("trailing\x1b"), "trailing");
    EXPECT_EQ(plain_text("\x1b"
                         "xunknown"),
              "unknown");
}

}  // namespace
}  // namespace tivaro::gui
