/*
 * Tests FilePattern, which reads patterns written with "#?", "?", "#x", quotes, classes and
 * "(a|b)" alternatives. It offers two views of a pattern: a list of shell globs, and a direct
 * match against a whole file name.
 */
#include <gtest/gtest.h>

#include "platform/gui/file_pattern.h"

namespace tivaro::gui {
namespace {

TEST(FilePattern, TranslatesAlternativesToGlobs)
{
    // Each alternative becomes its own glob, and "#?" turns into "*".
    EXPECT_EQ(FilePattern("#?.(png|jpg|iff|bmp|tif|gif)").globs(),
              (std::vector<std::string>{"*.png", "*.jpg", "*.iff", "*.bmp", "*.tif", "*.gif"}));
    EXPECT_EQ(FilePattern("#?.(tvo)").globs(), (std::vector<std::string>{"*.tvo"}));
    EXPECT_EQ(FilePattern("").globs(), (std::vector<std::string>{"*"}));
    EXPECT_EQ(FilePattern("#?").globs(), (std::vector<std::string>{"*"}));
    // Two groups multiply out, 2 × 2 = 4 globs, with the first group varying slowest.
    EXPECT_EQ(FilePattern("a(b|c)d(e|f)").globs(), (std::vector<std::string>{"abde", "abdf", "acde", "acdf"}));
    // The case-insensitive form turns each letter into a bracket pair of both cases.
    EXPECT_EQ(FilePattern("#?.(png)").case_insensitive_globs(), (std::vector<std::string>{"*.[pP][nN][gG]"}));
}

TEST(FilePattern, MatchesAndRejectsTheRightNames)
{
    // One row of the table: a pattern, a name, and whether the name must match.
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The whole name must match, so "scan.tiff" and "notes.png.txt" fail. "#?" may match nothing
    // (".tvo"), "?" needs exactly one character, "#a" repeats 'a' zero or more times, a quote
    // makes the next "#" literal, and letters match regardless of case.
    const Case cases[] = {
        {"#?.(png|jpg|iff|bmp|tif|gif)", "holiday.png", true},
        {"#?.(png|jpg|iff|bmp|tif|gif)", "HOLIDAY.JPG", true},  // extensions regardless of case
        {"#?.(png|jpg|iff|bmp|tif|gif)", "scan.tif", true},
        {"#?.(png|jpg|iff|bmp|tif|gif)", "scan.tiff", false},
        {"#?.(png|jpg|iff|bmp|tif|gif)", "png", false},
        {"#?.(png|jpg|iff|bmp|tif|gif)", "notes.png.txt", false},
        {"#?.(png|jpg|iff|bmp|tif)", "anim.gif", false},
        {"#?.(tvo)", "drawing.tvo", true},
        {"#?.(tvo)", "drawing.tvo~", false},
        {"#?.(tvo)", ".tvo", true},
        {"#?.(tvo|png|jpg|tif|bmp|iff|odg|svg|doc|readme|txt)", "letter.doc", true},
        {"#?.(tvo|png|jpg|tif|bmp|iff|odg|svg|doc|readme|txt)", "READ.ME", false},
        {"#?.(tvo|png|jpg|tif|bmp|iff|odg|svg|doc|readme|txt)", "Tool.readme", true},
        {"#?.(svg)", "clip.svg", true},
        {"#?.(svg)", "clip.svgz", false},
        {"#?.(pdf|eps|svg)", "out.eps", true},
        {"#?.(pdf|eps|svg)", "out.ps", false},
        {"#?.(png)", "page.png", true},
        {"", "anything at all", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"#a.txt", "aaa.txt", true},
        {"#a.txt", ".txt", true},
        {"#a.txt", "aba.txt", false},
        {"'#?.txt", "#x.txt", true},
        {"'#?.txt", "ab.txt", false},
        {"[a-c]#?", "Beta", true},
        {"[a-c]#?", "delta", false},
    };
    // The pattern and name go into the failure message so a failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(FilePattern(c.pattern).matches(c.name), c.matches) << c.pattern << " on " << c.name;
}

}  // namespace
}  // namespace tivaro::gui
