#pragma once
// The base class of custom drawing areas (the canvas is one). A subclass keeps its own data as
// members and overrides the methods below; each override calls the base method where said.
//
// Protocol:
// - ask_min_max: the base gives the frame's room; an override adds its own sizes. A fixed size
//   (FixWidth/FixHeight) wins over these sizes: the inner box then has exactly that size.
// - setup / cleanup: when the window opens / closes. The base's setup must succeed before the
//   area asks for input classes; cleanup gives them back.
// - draw: called by the back end when the area must be shown, with a cairo context whose origin
//   is the window's top-left; on DrawMode::Whole the base draws background and frame.
//   DrawMode::Update asks only for what changed (the base draws nothing then).
// - handle_input: each input event of a class the area asked for, filtered by the model:
//   a left press reaches it only inside the inner box (both ends included); the release only
//   after such a press, wherever the pointer is; moves only inside the inner box and only
//   between a press and its release; the other moves inside the inner box, when it asked for
//   them, as pointer moves (InputPointerMove); right and middle buttons never (they belong to the
//   context menu). A null event is the toolkit's own nudge (keyboard cycle chain): nothing to
//   handle, but the area may redraw. A left press inside gives the area the keyboard (its
//   window's ActiveObject), as a click does in any toolkit.
// - redraw: asks the back end to call draw (at once, headless). redraw_boxes asks for parts of
//   the area only: draw is then called once with its context clipped to the boxes, and
//   whatever it draws outside them is not shown.

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include <cairo.h>

#include "platform/gui/input_event.h"
#include "platform/gui/menu.h"
#include "platform/gui/object.h"

namespace tivaro::gui {

// A rectangle in window coordinates.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool contains(int x, int y) const
    {
        return x >= left && x <= left + width - 1 && y >= top && y <= top + height - 1;
    }
    friend bool operator==(const Box&, const Box&) = default;
};

// Sizes an area may take, in pixels.
struct MinMax {
    int min_width = 0;
    int min_height = 0;
    int default_width = 0;
    int default_height = 0;
    int max_width = 0;
    int max_height = 0;
};

enum class DrawMode { Whole, Update };

struct DrawContext {
    cairo_t* cr = nullptr;  // origin at the window's top-left
    Box inner;              // the area's inner box
    DrawMode mode = DrawMode::Whole;
};

// A help bubble shown over an area.
struct Bubble {
    int x = 0;  // window coordinates
    int y = 0;
    std::string text;
};
using BubbleId = std::uint32_t;  // 0 = none

class DrawingArea : public Object {
public:
    DrawingArea();
    ObjectKind kind() const override { return ObjectKind::DrawingArea; }

    // --- the class's methods (see the protocol above)
    virtual void ask_min_max(MinMax& sizes);
    virtual bool setup();
    virtual void cleanup();
    virtual void draw(DrawContext& context);
    virtual void handle_input(const InputEvent* event);

    // --- services for the subclass
    void redraw(DrawMode mode = DrawMode::Whole);
    // boxes in window coordinates.
    void redraw_boxes(std::span<const Box> boxes);
    void request_input(unsigned classes);
    void reject_input(unsigned classes);
    unsigned input_classes() const { return input_classes_; }
    bool is_set_up() const { return set_up_; }

    // The box inside the frame, where the area draws and takes presses, and the whole box with
    // the frame. Set by the back end's layout.
    Box inner_box() const { return inner_; }
    Box outer_box() const { return outer_; }
    // The frame's width on each side, for layouts.
    int frame_inset() const;

    // Help bubbles at a window position; delete_bubble of an unknown or 0 handle does nothing.
    BubbleId create_bubble(int x, int y, std::string text);
    void delete_bubble(BubbleId id);
    const std::map<BubbleId, Bubble>& bubbles() const { return bubbles_; }

    // The context menu shown by the right mouse button; choosing an item sets
    // ContextMenuTrigger to the item's return ID (an event: notify on it to hear the choice).
    void set_context_menu(std::unique_ptr<MenuStrip> menu);
    MenuStrip* context_menu() const { return context_menu_; }
    void choose_context_item(MenuItem& item);

    // --- for the back ends
    void place(Box outer, Box inner);
    // Delivers one event from the window through the filter of the protocol.
    void deliver(const InputEvent& event);
    // The toolkit's own nudge without an event.
    void deliver_nudge() { handle_input(nullptr); }
    // Window opened / closed (called by the window).
    void window_opened();
    void window_closed();

private:
    unsigned input_classes_ = InputNone;
    bool set_up_ = false;
    bool press_inside_ = false;
    Box outer_;
    Box inner_;
    std::map<BubbleId, Bubble> bubbles_;
    BubbleId next_bubble_ = 1;
    MenuStrip* context_menu_ = nullptr;
};

}  // namespace tivaro::gui
