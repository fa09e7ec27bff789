#pragma once
// The two places where the render pass reaches the GUI: refreshing the object list and asking
// the canvas to show the new page image (all of it, or the part a region render drew). The
// canvas installs the redraws when it is made (make_canvas), the application the list refresh at
// start-up (install_panel_services); until then a render pass only draws the page image.

#include <cairo.h>

#include <functional>

namespace tivaro {

struct RenderHooks;

// The hooks of this run.
RenderHooks& render_hooks();

struct RenderHooks {
    // Rebuilds the object list and enables the attribute panel when an object is selected.
    std::function<void()> refresh_object_list = [] {};
    // Has the canvas copy the page image to its window.
    std::function<void()> redraw_canvas = [] {};
    // Has the canvas copy the part of the page image that a region render drew (in page
    // pixels); unless told otherwise, the canvas copies the whole image.
    std::function<void(const cairo_region_t* changed)> redraw_canvas_part = [](const cairo_region_t*) {
        render_hooks().redraw_canvas();
    };
};

}  // namespace tivaro
