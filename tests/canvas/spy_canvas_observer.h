#pragma once
// A canvas observer that records what the canvas tells it, and a placement that counts the
// presses handed to it and leaves moves and releases to the canvas's own placement.

#include <vector>

#include "canvas/canvas_observer.h"
#include "canvas/placement.h"

namespace tivaro::test {

class SpyCanvasObserver final : public CanvasObserver {
public:
    void show_object_properties(int index) override { shown.push_back(index); }
    void follow_drag(const SliderFollow& values) override { follows.push_back(values); }
    void disable_font_size_slider() override { ++font_size_disables; }
    void enable_create_polyline(bool enabled) override { create_enabled.push_back(enabled); }
    void page_rendered() override { ++pages_rendered; }
    void placement_dropped() override { ++placements_dropped; }

    std::vector<int> shown;
    std::vector<SliderFollow> follows;
    int font_size_disables = 0;
    std::vector<bool> create_enabled;
    int pages_rendered = 0;
    int placements_dropped = 0;
};

class PressCountingPlacement final : public Placement {
public:
    void press(CanvasData&) override { ++presses; }
    void move(CanvasData& data) override { canvas_placement().move(data); }
    void release(CanvasData& data) override { canvas_placement().release(data); }

    int presses = 0;
};

}  // namespace tivaro::test
