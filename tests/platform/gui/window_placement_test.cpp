// Where a tool window opens the first time: beside its owner, covering neither the owner nor
// the other open windows while the screen has room.

#include <gtest/gtest.h>

#include "platform/gui/window_placement.h"

namespace tivaro::gui {
namespace {

bool overlap(const ScreenBox& a, const ScreenBox& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

const ScreenBox Screen{0, 0, 1600, 1200};
const ScreenBox MainWindow{0, 0, 800, 1000};

TEST(ToolWindowPlace, FirstOneStandsRightBesideTheOwnerAtItsTop)
{
    EXPECT_EQ(place_beside(MainWindow, {}, 120, 800, Screen), (ScreenPoint{808, 0}));
    const ScreenBox lower{100, 150, 800, 900};
    EXPECT_EQ(place_beside(lower, {}, 120, 800, Screen), (ScreenPoint{908, 0}));
}

TEST(ToolWindowPlace, NextOnesGoBelowThenBesideThoseAlreadyOpen)
{
    const ScreenBox palette{808, 0, 120, 800};
    // Room below the palette for a small window...
    EXPECT_EQ(place_beside(MainWindow, {palette}, 200, 300, Screen), (ScreenPoint{808, 808}));
    // ...none for a tall one, which stands beside the palette.
    EXPECT_EQ(place_beside(MainWindow, {palette}, 450, 600, Screen), (ScreenPoint{936, 0}));
}

TEST(ToolWindowPlace, LeftOfTheOwnerWhenTheRightIsFull)
{
    const ScreenBox owner{700, 100, 850, 1000};
    EXPECT_EQ(place_beside(owner, {}, 300, 400, Screen), (ScreenPoint{392, 0}));
}

TEST(ToolWindowPlace, WithoutRoomItStaysOnTheScreenRightOfTheOwner)
{
    const ScreenBox wide{0, 0, 1500, 1100};
    const ScreenPoint at = place_beside(wide, {}, 400, 300, Screen);
    EXPECT_EQ(at, (ScreenPoint{1200, 0}));
    // A window larger than the screen starts at its top-left corner.
    EXPECT_EQ(place_beside(wide, {}, 2000, 1500, Screen), (ScreenPoint{0, 0}));
}

TEST(ToolWindowPlace, ManyWindowsNeverCoverOneAnotherWhileThereIsRoom)
{
    std::vector<ScreenBox> open;
    const std::pair<int, int> sizes[] = {{120, 800}, {450, 600}, {300, 200}, {250, 350}, {200, 150}};
    for (const auto& [width, height] : sizes) {
        const ScreenPoint at = place_beside(MainWindow, open, width, height, Screen);
        const ScreenBox box{at.x, at.y, width, height};
        EXPECT_FALSE(overlap(box, MainWindow)) << width << "x" << height;
        for (const ScreenBox& other : open)
            EXPECT_FALSE(overlap(box, other)) << width << "x" << height;
        EXPECT_LE(box.right(), Screen.right());
        EXPECT_LE(box.bottom(), Screen.bottom());
        open.push_back(box);
    }
}

}  // namespace
}  // namespace tivaro::gui
