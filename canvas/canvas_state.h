#pragma once
// What the canvas keeps between input events, and the facts its draw method records about where
// it is shown. The press, move and release handlers and the commands of the application read
// them; the canvas alone writes them.

#include "core/editor_state.h"

namespace tivaro {

class CanvasObserver;
class Placement;

// The canvas's instance data: whom its editing tells and who places new objects (the canvas's
// own placement unless a test watches it), the pointer position last taken (window pixels) and
// the modifier keys held at the last key event.
struct CanvasData {
    explicit CanvasData(CanvasObserver& observer);
    CanvasData(CanvasObserver& observer, Placement& placement);

    CanvasObserver& observer() const { return *observer_; }
    Placement& placement() const { return *placement_; }

    float mouse_x = 0.0f;
    float mouse_y = 0.0f;
    int ctrl_held = 0;
    int shift_held = 0;

private:
    CanvasObserver* observer_;
    Placement* placement_;
};

// Window coordinates of the canvas's inner box and its width in pixels, as of its last draw.
// Pointer positions are made page-relative with them.
inline int CanvasLeft = 0;
inline int CanvasTop = 0;
inline int CanvasWidth = 0;

// The drag in progress (the editing state's members of that name).
inline int& Dragging = TheEditorState.Dragging;
inline PagePoint& GrabOffset = TheEditorState.GrabOffset;
inline DragStartValues& DragStart = TheEditorState.DragStart;
inline float& AngleSliderValue = TheEditorState.AngleSliderValue;

// The page point of a window point, with the canvas box and the zoom of the last draw.
PagePoint page_point(float window_x, float window_y);
PagePoint page_point(const CanvasData& data);

}  // namespace tivaro
