#pragma once
// The two places where the render pass reaches the GUI: refreshing the object list and asking
// the canvas to show the new page image. The application installs them when it builds its
// windows; until then a render pass only draws the page image.

#include <functional>

namespace tivaro {

struct RenderHooks {
    // Rebuilds the object list and enables the attribute panel when an object is selected.
    std::function<void()> refresh_object_list = [] {};
    // Has the canvas copy the page image to its window.
    std::function<void()> redraw_canvas = [] {};
};

// The hooks of this run.
RenderHooks& render_hooks();

}  // namespace tivaro
