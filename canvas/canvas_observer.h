#pragma once
// The one way up from the canvas: what its editing tells the application (the attribute panel
// and its sliders, the polyline window's "Create" button), and the placing of new objects that
// a press, a move or a release hands on. The canvas is given both when it is made; it edits the
// document itself and only tells.

#include <optional>

namespace tivaro {

struct CanvasData;

// The slider values that follow a drag step: position and scale for the kinds that have them,
// the angle (folded once into 0..360) for every kind.
struct SliderFollow {
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> scale;
    int angle = 0;
};

class CanvasObserver {
public:
    // Shows a record in the attribute panel; 0 changes no gadget and only re-selects the
    // object-list rows of the marked objects.
    virtual void show_object_properties(int index) = 0;
    // After every drag step: while the "Attribute" window is open, its sliders show these
    // values. Program-made: the sliders are set quietly, so nothing is written back.
    virtual void follow_drag(const SliderFollow& values) = 0;
    // A press that selected nothing disables the font-size slider.
    virtual void disable_font_size_slider() = 0;
    // Polyline entry: the "Create" button of the polyline window is usable from the second
    // vertex on.
    virtual void enable_create_polyline(bool enabled) = 0;
    // After every render of the page that is shown (the object list follows the page).
    virtual void page_rendered() = 0;
    // Escape dropped the new object that waited for its place (the polyline window, if it was
    // being entered, has nothing left to create).
    virtual void placement_dropped() = 0;

protected:
    ~CanvasObserver() = default;
};

// Placing a new object and entering polyline vertices, handed the canvas's instance data (the
// pointer's window point is in it). The press runs after a press that selected nothing, the
// move on every move while nothing is selected and the newest object awaits its first drag,
// the release at every release. The canvas renders the page afterwards. The canvas's own
// (canvas/placement.h) is the only one the program has; a test may put a spy in its place.
class Placement {
public:
    virtual void press(CanvasData& data) = 0;
    virtual void move(CanvasData& data) = 0;
    virtual void release(CanvasData& data) = 0;

protected:
    ~Placement() = default;
};

}  // namespace tivaro
