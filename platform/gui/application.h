#pragma once
// The application: its windows, the first-in-first-out queue of return IDs that the input loop
// reads, requesters, and the settings.
//
// The input loop keeps this shape:
//
//     while (running) {
//         ReturnId id = app.input();   // next queued ID; 0 when none; -1 asks to quit
//         dispatch(id);
//         if (running)
//             app.wait();             // returns at once while IDs are queued
//     }
//
// With GTK, wait() runs GTK's main loop until an ID is queued; headless, it runs the next step
// of the test driver's script.

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/back_end.h"
#include "platform/gui/object.h"
#include "platform/gui/requester.h"
#include "platform/gui/settings_store.h"
#include "platform/gui/window.h"

namespace tivaro::gui {

// The application's texts: Title, Version, Copyright, Author, Description and BaseName are its
// attributes; BaseName names the stored settings and window positions.
struct ApplicationInfo {
    std::string title;
    std::string version;
    std::string copyright;
    std::string author;
    std::string description;
    std::string base_name;
};

// Which stores a save writes: "Use" the current one, "Save" the current and the persistent.
enum class SettingsScope { Current, CurrentAndPersistent };

class Application : public Object {
public:
    // The back end must outlive the application. Settings locations default to the ones of
    // settings_locations(base_name).
    Application(const ApplicationInfo& info, BackEnd& back_end);
    Application(ApplicationInfo info, BackEnd& back_end, SettingsLocations locations);
    ~Application() override;
    ObjectKind kind() const override { return ObjectKind::Application; }

    // Adds a window (closed or open) and returns it; the application owns it from now on.
    template <class T>
    T* add_window(std::unique_ptr<T> window)
    {
        T* raw = window.get();
        adopt_window(std::move(window));
        return raw;
    }
    std::vector<Window*> windows() const;

    // --- return IDs and the input loop
    void push_return_id(ReturnId id);
    // The next queued return ID (first in, first out), or 0 when none is queued.
    ReturnId input();
    bool has_input() const { return !queue_.empty(); }
    // Blocks until a return ID is queued; returns at once while one is.
    void wait();
    // The queued IDs, oldest first (for tests and diagnostics).
    const std::deque<ReturnId>& queued() const { return queue_; }

    // --- waiting for work outside the program (an external tool)
    // While busy, the windows keep being drawn and keep answering the window manager, but what
    // the user does in them waits (nothing is queued or changed), except in the window given,
    // which shows the work and its stop button; Escape in any window asks to stop the work.
    void begin_busy(Window* shown);
    // Runs the back end's loop for at most `most` (less when the user asks to stop). False once
    // the user has asked to stop.
    bool busy_wait(std::chrono::milliseconds most);
    void end_busy();
    bool busy() const { return busy_; }
    Window* busy_window() const { return busy_window_; }
    // The user asks to stop the work: Escape while busy, or a stop button (whose hook calls this).
    // Outside busy times it does nothing.
    void request_stop();
    bool stop_requested() const { return stop_requested_; }

    // --- requesters (modal: they return when answered)
    // Result: 1 for the first gadget, 2 for the next..., 0 for the last; -1 when no requester
    // could be shown.
    int request(Window* reference, std::string gadgets, std::string text, const std::string& title = {});
    FileSelection request_file(const FileRequest& request);
    void show_toolkit_about(Window* reference) { back_end_.show_toolkit_about(reference); }
    void show_toolkit_settings() { back_end_.show_toolkit_settings(); }

    // --- settings: the values of every object with a persistence ID in every window
    // Returns false when a store could not be written.
    bool save_settings(SettingsScope scope);
    // Loads the current store, or the persistent one when there is no current store. Each
    // value is set like a program-made change (notifications fire). Returns false when neither
    // store exists.
    bool load_settings();
    const SettingsLocations& settings_locations() const { return locations_; }

    // Window positions kept by window ID (read at construction, written when a window with an
    // ID closes and when the application ends).
    const WindowPlaces& window_places() const { return places_; }
    void remember_window_place(const Window& window);

    const std::string& base_name() const { return get_text(Attr::BaseName); }
    BackEnd& back_end() const { return back_end_; }

private:
    void adopt_window(std::unique_ptr<Window> window);
    void save_window_places();

    BackEnd& back_end_;
    SettingsLocations locations_;
    std::deque<ReturnId> queue_;
    WindowPlaces places_;
    bool places_changed_ = false;
    bool busy_ = false;
    Window* busy_window_ = nullptr;
    bool stop_requested_ = false;
};

}  // namespace tivaro::gui
