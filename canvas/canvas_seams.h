#pragma once
// Where canvas editing reaches the application: the attribute panel and its sliders, the
// polyline window's "Create" button, and the placing of new objects. The application fills the
// GUI ones in at start-up (install_application_services, install_panel_services); until then
// each does nothing and the canvas edits the document alone.

#include <functional>
#include <optional>

#include "canvas/canvas_state.h"
#include "canvas/placement.h"

namespace tivaro {

// The slider values that follow a drag step: position and scale for the kinds that have them,
// the angle (folded once into 0..360) for every kind.
struct SliderFollow {
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> scale;
    int angle = 0;
};

struct CanvasSeams {
    // Shows a record in the attribute panel; 0 changes no gadget and only re-selects the
    // object-list rows of the marked objects.
    std::function<void(int index)> show_object_properties = [](int) {};
    // After every drag step: while the "Attribute" window is open, its sliders show these
    // values. Program-made: the sliders are set quietly, so nothing is written back.
    std::function<void(const SliderFollow&)> follow_drag = [](const SliderFollow&) {};
    // A press that selected nothing disables the font-size slider.
    std::function<void()> disable_font_size_slider = [] {};

    // Placing a new object and entering polyline vertices, handed the canvas's instance data
    // (the pointer's window point is in it). The press runs after a press that selected
    // nothing, the move on every move while nothing is selected and the newest object awaits
    // its first drag, the release at every release. The canvas renders the page afterwards.
    // They are the canvas's own placement (canvas/placement.h); tests may watch them.
    std::function<void(CanvasData&)> place_press = placement_press;
    std::function<void(CanvasData&)> place_move = placement_move;
    std::function<void(CanvasData&)> place_release = placement_release;
    // Polyline entry: the "Create" button of the polyline window is usable from the second
    // vertex on.
    std::function<void(bool enabled)> enable_create_polyline = [](bool) {};
};

// The seams of this run.
CanvasSeams& canvas_seams();

}  // namespace tivaro
