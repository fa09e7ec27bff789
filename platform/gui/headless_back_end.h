#pragma once
// The back end without widgets: for tests and for using the model as a library. It lays out
// only drawing areas (each at a position of its own, default the window's top-left, with its
// fixed size or its default size), draws them into one ARGB32 image per open window, answers
// requesters from the script of the test driver, and runs the driver's scripted steps when the
// input loop waits.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/gui/back_end.h"
#include "platform/gui/drawing_area.h"

namespace tivaro::gui {

// Thrown when the model asks the headless back end for something the script did not foresee:
// a requester nobody answers, or a wait with nothing left to do.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One answer to a message requester: the gadget to choose, and optionally a part of the text
// the requester must show.
struct RequesterAnswer {
    std::string gadget;
    std::string expected_text;
};

// One answer to a file requester (Outcome::Failed plays a requester that cannot be shown),
// optionally with a part of the title it must show.
struct FileRequesterAnswer {
    FileSelection selection;
    std::string expected_title;
};

class HeadlessBackEnd : public BackEnd {
public:
    HeadlessBackEnd();
    ~HeadlessBackEnd() override;

    // --- BackEnd
    void window_added(Window& window) override;
    void attribute_changed(Object& object, Attr attr, Origin origin) override;
    void process_pending(Application& app) override;
    void wait_for_input(Application& app) override;
    void busy_changed(Application& app) override;
    // Runs the next step scripted for busy times, else sleeps for `most`.
    void run_busy(Application& app, std::chrono::milliseconds most) override;
    int show_requester(const MessageRequest& request) override;
    FileSelection show_file_requester(const FileRequest& request) override;
    void redraw(DrawingArea& area, DrawMode mode) override;
    void redraw_boxes(DrawingArea& area, std::span<const Box> boxes) override;
    void show_toolkit_about(Window* reference) override;
    void show_toolkit_settings() override;

    // --- the script (usually filled through the TestDriver)
    void expect_requester(RequesterAnswer answer) { requester_answers_.push_back(std::move(answer)); }
    void expect_file_requester(FileRequesterAnswer answer) { file_answers_.push_back(std::move(answer)); }
    // A step the loop's wait runs when no return ID is queued (in order, each once).
    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // A step the busy application's waits run (in order, each once): what the user does while
    // the program waits for an external tool.
    void then_while_busy(std::function<void()> step) { busy_steps_.push_back(std::move(step)); }
    bool script_done() const
    {
        return requester_answers_.empty() && file_answers_.empty() && steps_.empty() && busy_steps_.empty();
    }

    // --- what happened
    const std::vector<MessageRequest>& requesters_shown() const { return requesters_shown_; }
    const std::vector<FileRequest>& file_requesters_shown() const { return file_requesters_shown_; }
    int toolkit_about_count() const { return toolkit_about_count_; }
    int toolkit_settings_count() const { return toolkit_settings_count_; }
    // How often the application became busy.
    int busy_count() const { return busy_count_; }
    int draw_count(const DrawingArea& area) const;

    // Moves a drawing area's outer box to a window position (default 0, 0).
    void place(DrawingArea& area, int left, int top);
    // The image of an open window's drawing areas as last drawn (null while closed), at most
    // 8192 pixels a side, as a screen would show it.
    cairo_surface_t* window_image(const Window& window) const;
    // Saves a window's image as PNG (for looking at it).
    bool save_window_image(const Window& window, const std::string& png_path) const;

private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using SurfaceHolder = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

    void lay_out(DrawingArea& area);
    // Draws the area into its window's image, only inside the boxes when there are any.
    void draw_into_window_image(DrawingArea& area, DrawMode mode, std::span<const Box> boxes);
    void lay_out_window(Window& window);
    cairo_surface_t* surface_for(Window& window);

    std::deque<RequesterAnswer> requester_answers_;
    std::deque<FileRequesterAnswer> file_answers_;
    std::deque<std::function<void()>> steps_;
    std::deque<std::function<void()>> busy_steps_;
    std::vector<MessageRequest> requesters_shown_;
    std::vector<FileRequest> file_requesters_shown_;
    int toolkit_about_count_ = 0;
    int toolkit_settings_count_ = 0;
    int busy_count_ = 0;
    std::map<const DrawingArea*, int> draw_counts_;
    std::map<const DrawingArea*, std::pair<int, int>> positions_;
    std::map<const Window*, SurfaceHolder> images_;
};

}  // namespace tivaro::gui
