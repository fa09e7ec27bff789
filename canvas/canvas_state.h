#pragma once
// What the canvas keeps between input events, and the facts its draw method records about where
// it is shown. The press, move and release handlers and the commands of the application read
// them; the canvas alone writes them.

namespace tivaro {

// A position on the page, in points.
struct PagePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The canvas's instance data: the pointer position last taken (window pixels) and the modifier
// keys held at the last key event.
struct CanvasData {
    float mouse_x = 0.0f;
    float mouse_y = 0.0f;
    int ctrl_held = 0;
    int shift_held = 0;
};

// Window coordinates of the canvas's inner box and its width in pixels, as of its last draw.
// Pointer positions are made page-relative with them.
inline int CanvasLeft = 0;
inline int CanvasTop = 0;
inline int CanvasWidth = 0;

// 1 while the last press selected an object: the moves that follow drag it.
inline int Dragging = 0;

// The pointer's page point minus the dragged object's position at the press.
inline PagePoint GrabOffset{};

// The dragged object as the press found it: its box (before scale), the pointer's distance and
// direction (degrees) from the box centre, its scale and its angle.
struct DragStartValues {
    float box_width = 0.0f;
    float box_height = 0.0f;
    float distance = 0.0f;
    float direction = 0.0f;
    float scale = 0.0f;
    float angle = 0.0f;
};
inline DragStartValues DragStart{};

// The selected object's angle folded once into 0..360, as the angle slider shows it.
inline float AngleSliderValue = 0.0f;

// The page point of a window point, with the canvas box and the zoom of the last draw.
PagePoint page_point(float window_x, float window_y);
PagePoint page_point(const CanvasData& data);

}  // namespace tivaro
