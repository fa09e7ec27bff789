/*
 * Lays out a window's drawing areas and draws them into one cairo ARGB32 image per open window,
 * and plays a test script in place of a user. Layout runs when a window is added or opened, when
 * an area's fixed size, visibility or frame changes, and when an area is placed. Each draw goes
 * through surface_for, which fits the window's image to the layout, and then through the area's
 * own draw. Waits and requesters take their steps and answers from queues, in order, and throw
 * ScriptError when the script runs out or disagrees. Counters and the lists of shown requesters
 * record what happened, for tests to check.
 */
#include "platform/gui/headless_back_end.h"

#include <algorithm>
#include <thread>

#include "platform/gui/application.h"
#include "platform/gui/text_engine.h"
#include "platform/gui/window.h"

namespace tivaro::gui {

namespace {

// The largest side, in pixels, of the image that stands for a window on the screen.
constexpr int LargestWindowSide = 8192;

}  // namespace

HeadlessBackEnd::HeadlessBackEnd() = default;

HeadlessBackEnd::~HeadlessBackEnd() = default;

void HeadlessBackEnd::window_added(Window& window)
{
    lay_out_window(window);
}

void HeadlessBackEnd::lay_out(DrawingArea& area)
{
    // An area that was never placed sits at 0, 0, since positions_ only gets entries from place.
    const auto [left, top] = positions_.contains(&area) ? positions_[&area] : std::pair{0, 0};
    const int inset = area.frame_inset();
    int inner_width = 0;
    int inner_height = 0;
    // An invisible area keeps an empty inner box and an outer box of only its frame: an inset of 2
    // gives a 4 by 4 outer box.
    if (area.visible()) {
        MinMax sizes;
        area.ask_min_max(sizes);
        // A fixed size wins over the natural ones, so a display scale stays exact.
        const auto fixed_width = static_cast<int>(area.get_int(Attr::FixWidth));
        const auto fixed_height = static_cast<int>(area.get_int(Attr::FixHeight));
        // Example: with no fixed width, a default width of 100 and an inset of 2 give an inner
        // width of 96. A default smaller than twice the inset gives 0, never a negative width.
        inner_width = fixed_width > 0 ? fixed_width : std::max(sizes.default_width - 2 * inset, 0);
        inner_height = fixed_height > 0 ? fixed_height : std::max(sizes.default_height - 2 * inset, 0);
    }
    const Box inner{left + inset, top + inset, inner_width, inner_height};
    const Box outer{left, top, inner_width + 2 * inset, inner_height + 2 * inset};
    area.place(outer, inner);
}

void HeadlessBackEnd::lay_out_window(Window& window)
{
    // Areas are laid out even while the window is closed, so their boxes are ready when it opens.
    // Only drawing needs an open window.
    for (DrawingArea* area : window.drawing_areas())
        lay_out(*area);
    if (!window.is_open())
        return;
    // The window's image grows to hold every area; it is drawn afresh.
    surface_for(window);
    for (DrawingArea* area : window.drawing_areas())
        redraw(*area, DrawMode::Whole);
}

cairo_surface_t* HeadlessBackEnd::surface_for(Window& window)
{
    // Starting at 1 gives a window without areas, or with only empty ones, an image of 1 by 1
    // pixel.
    int width = 1;
    int height = 1;
    for (DrawingArea* area : window.drawing_areas()) {
        const Box b = area->outer_box();
        // The image reaches the right and bottom edges of the farthest area: an area at left 10
        // with an outer width of 50 needs a width of 60.
        width = std::max(width, b.left + b.width);
        height = std::max(height, b.top + b.height);
    }
    // No screen shows a window larger than this; a real window shows a larger drawing area
    // through its scrolled view, so a canvas of the largest page does not need a second image
    // of the page's size here.
    width = std::min(width, LargestWindowSide);
    height = std::min(height, LargestWindowSide);
    // For a window drawn the first time, operator[] makes an empty holder, and the size check
    // below fills it.
    SurfaceHolder& surface = images_[&window];
    if (!surface || cairo_image_surface_get_width(surface.get()) != width ||
        cairo_image_surface_get_height(surface.get()) != height) {
        surface.reset();  // before the new one: the two never need memory at once
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    return surface.get();
}

void HeadlessBackEnd::attribute_changed(Object& object, Attr attr, Origin /*origin*/)
{
    // For windows only Open matters. Opening lays out and draws afresh. Closing drops the image,
    // so window_image then returns null.
    if (object.kind() == ObjectKind::Window || object.kind() == ObjectKind::AboutWindow) {
        auto& window = static_cast<Window&>(object);
        if (attr != Attr::Open)
            return;
        if (window.is_open()) {
            lay_out_window(window);
        } else {
            images_.erase(&window);
        }
        return;
    }
    // Only these attributes change an area's boxes. The whole window is laid out again because its
    // image size may change. An object that is in no window changes nothing.
    if (attr == Attr::FixWidth || attr == Attr::FixHeight || attr == Attr::Visible || attr == Attr::Frame) {
        if (Window* window = object.window())
            lay_out_window(*window);
    }
}

void HeadlessBackEnd::process_pending(Application& /*app*/) {}

void HeadlessBackEnd::wait_for_input(Application& app)
{
    // Steps run only while no return ID is queued, so a step that makes input ends this wait, and
    // the steps left over stay for the next wait. Input with an empty script throws instead of
    // blocking for ever.
    while (!app.has_input()) {
        if (steps_.empty())
            throw ScriptError("the input loop waits for input, but the test script has nothing left to do");
        std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }
}

void HeadlessBackEnd::busy_changed(Application& app)
{
    // Counts only the changes into busy; the call that ends a busy time adds nothing.
    busy_count_ += app.busy() ? 1 : 0;
}

void HeadlessBackEnd::run_busy(Application& /*app*/, std::chrono::milliseconds most)
{
    // With no busy step left, the wait sleeps for the whole of `most`.
    if (busy_steps_.empty()) {
        std::this_thread::sleep_for(most);
        return;
    }
    std::function<void()> step = std::move(busy_steps_.front());
    busy_steps_.pop_front();
    step();
}

int HeadlessBackEnd::show_requester(const MessageRequest& request)
{
    // The request is recorded before any check, so requesters_shown also holds one that then
    // throws.
    requesters_shown_.push_back(request);
    const std::string shown = plain_text(request.text);
    if (requester_answers_.empty())
        throw ScriptError("unexpected requester \"" + shown + "\" (" + request.gadgets + ")");
    RequesterAnswer answer = std::move(requester_answers_.front());
    requester_answers_.pop_front();
    // An empty expected_text accepts any text; otherwise the plain_text form of the requester's
    // text must contain it.
    if (!answer.expected_text.empty() && shown.find(answer.expected_text) == std::string::npos)
        throw ScriptError("requester \"" + shown + "\" does not say \"" + answer.expected_text + "\"");
    // The result is the index, in split_gadgets order, of the first gadget whose label equals the
    // scripted one.
    const std::vector<std::string> labels = split_gadgets(request.gadgets);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == answer.gadget)
            return static_cast<int>(i);
    }
    throw ScriptError("requester \"" + shown + "\" has no gadget \"" + answer.gadget + "\" (" + request.gadgets + ")");
}

FileSelection HeadlessBackEnd::show_file_requester(const FileRequest& request)
{
    file_requesters_shown_.push_back(request);
    // A "No" to the question before a file is replaced leaves the requester open: the next
    // scripted answer is the user's next choice in it.
    for (;;) {
        if (file_answers_.empty())
            throw ScriptError("unexpected file requester \"" + request.title + "\"");
        FileRequesterAnswer answer = std::move(file_answers_.front());
        file_answers_.pop_front();
        if (!answer.expected_title.empty() && request.title.find(answer.expected_title) == std::string::npos)
            throw ScriptError("file requester \"" + request.title + "\" is not \"" + answer.expected_title + "\"");
        // A requester for one file refuses a scripted selection of several files.
        if (!request.multi_select && answer.selection.files.size() > 1)
            throw ScriptError("file requester \"" + request.title + "\" takes one file, the script chose several");
        // A selection that was not chosen, or a requester without a replace question, returns at
        // once.
        if (!answer.selection.chosen() || !request.replace_question)
            return answer.selection;
        const std::string question = request.replace_question(answer.selection);
        // An empty question means nothing is replaced. Otherwise gadget 0 keeps the selection, and
        // any other gadget goes round for the next scripted file answer.
        if (question.empty() || show_requester({nullptr, request.title, ReplaceQuestionGadgets, question}) == 0)
            return answer.selection;
    }
}

void HeadlessBackEnd::redraw(DrawingArea& area, DrawMode mode)
{
    draw_into_window_image(area, mode, {});
}

void HeadlessBackEnd::redraw_boxes(DrawingArea& area, std::span<const Box> boxes)
{
    draw_into_window_image(area, DrawMode::Whole, boxes);
}

void HeadlessBackEnd::draw_into_window_image(DrawingArea& area, DrawMode mode, std::span<const Box> boxes)
{
    Window* window = area.window();
    // Drawing for an area outside any window, or in a closed one, is dropped, and its draw count
    // stays as it was.
    if (!window || !window->is_open())
        return;
    cairo_surface_t* surface = surface_for(*window);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface), &cairo_destroy);
    // With boxes the drawing is clipped to their union; a redraw passes none and draws without a
    // clip.
    if (!boxes.empty()) {
        for (const Box& box : boxes)
            cairo_rectangle(cr.get(), box.left, box.top, box.width, box.height);
        cairo_clip(cr.get());
    }
    // The context carries the area's inner box in window coordinates, so the area draws at its
    // place in the window's image.
    DrawContext context{cr.get(), area.inner_box(), mode};
    area.draw(context);
    // Flushed so that the image's pixels are up to date for readers of window_image.
    cairo_surface_flush(surface);
    // Only draws that reach an image are counted, clipped ones included.
    ++draw_counts_[&area];
}

void HeadlessBackEnd::show_toolkit_about(Window* /*reference*/)
{
    ++toolkit_about_count_;
}

void HeadlessBackEnd::show_toolkit_settings()
{
    ++toolkit_settings_count_;
}

int HeadlessBackEnd::draw_count(const DrawingArea& area) const
{
    auto it = draw_counts_.find(&area);
    return it == draw_counts_.end() ? 0 : it->second;
}

void HeadlessBackEnd::place(DrawingArea& area, int left, int top)
{
    // Placing lays out the whole window again, so its image grows or shrinks to fit. An area in no
    // window gets only its own boxes.
    positions_[&area] = {left, top};
    if (Window* window = area.window())
        lay_out_window(*window);
    else
        lay_out(area);
}

cairo_surface_t* HeadlessBackEnd::window_image(const Window& window) const
{
    auto it = images_.find(&window);
    return it == images_.end() ? nullptr : it->second.get();
}

bool HeadlessBackEnd::save_window_image(const Window& window, const std::string& png_path) const
{
    cairo_surface_t* surface = window_image(window);
    // False when the window has no image (never opened, or closed) or when cairo fails to write
    // the file.
    return surface && cairo_surface_write_to_png(surface, png_path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace tivaro::gui
