#pragma once
// Where a tool window opens the first time: beside the window it belongs to, not over it, and
// not over the application's other open windows, as far as the screen has room.

#include <vector>

namespace tivaro::gui {

// A rectangle of the screen in pixels: a window's frame with its decorations, or the work area.
struct ScreenBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The top-left corner of a frame of width x height placed beside owner on the work area: the
// first place, down the columns right of the owner (right beside it, then beside the windows
// already standing there) and then left of it, that lies wholly on the work area and covers
// neither the owner nor any of the others. Without such room, the place right of the owner,
// moved onto the work area.
ScreenPoint place_beside(const ScreenBox& owner, const std::vector<ScreenBox>& others, int width, int height,
                         const ScreenBox& work_area);

}  // namespace tivaro::gui
