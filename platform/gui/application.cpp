/*
 * Implements the application's windows, input queue, busy state, requesters, settings and window
 * places, mostly by handing work to the back end. Windows are kept as the object's children, so
 * windows() and for_each() see the same tree. input() first lets the back end process pending
 * events, which may queue return IDs through push_return_id(), then pops the oldest. Window places
 * are read once at construction; each change is written at once, and the destructor records the
 * open windows and writes again.
 */
#include "platform/gui/application.h"

#include "platform/gui/drawing_area.h"

namespace tivaro::gui {

Application::Application(const ApplicationInfo& info, BackEnd& back_end)
    : Application(info, back_end, gui::settings_locations(info.base_name))
{
}

Application::Application(ApplicationInfo info, BackEnd& back_end, SettingsLocations locations)
    : back_end_(back_end), locations_(std::move(locations))
{
    init(Attr::Title, std::move(info.title));
    init(Attr::Version, std::move(info.version));
    init(Attr::Copyright, std::move(info.copyright));
    init(Attr::Author, std::move(info.author));
    init(Attr::Description, std::move(info.description));
    init(Attr::BaseName, std::move(info.base_name));
    // Read once; every later save writes this whole map back, replacing the file.
    places_ = read_window_places(locations_.windows);
}

Application::~Application()
{
    for (Window* w : windows()) {
        if (w->is_open())
            remember_window_place(*w);
    }
    // remember_window_place already writes each change, so this writes only when an earlier write
    // failed and left places_changed_ set.
    save_window_places();
}

void Application::adopt_window(std::unique_ptr<Window> window)
{
    // The cast holds because adopt_window takes only Window objects, so every child is a Window;
    // windows() depends on the same rule.
    Window& added = *static_cast<Window*>(adopt(std::move(window)));
    back_end_.window_added(added);
    // A window added open starts like one opened now.
    if (added.is_open()) {
        for (DrawingArea* area : added.drawing_areas())
            area->window_opened();
    }
}

std::vector<Window*> Application::windows() const
{
    std::vector<Window*> all;
    for (const auto& child : children())
        all.push_back(static_cast<Window*>(child.get()));
    return all;
}

void Application::push_return_id(ReturnId id)
{
    queue_.push_back(id);
}

ReturnId Application::input()
{
    // Pending events run first, so an ID queued by an event that has just arrived is returned by
    // this same call.
    back_end_.process_pending(*this);
    if (queue_.empty())
        return ReturnIdNone;
    const ReturnId id = queue_.front();
    queue_.pop_front();
    return id;
}

void Application::wait()
{
    if (queue_.empty())
        back_end_.wait_for_input(*this);
}

void Application::begin_busy(Window* shown)
{
    busy_ = true;
    busy_window_ = shown;
    // Cleared here so that a stop asked for during an earlier busy period does not cancel the new
    // work.
    stop_requested_ = false;
    back_end_.busy_changed(*this);
}

bool Application::busy_wait(std::chrono::milliseconds most)
{
    // Once a stop is asked for, the back end's loop is not run again, and each call returns false
    // at once.
    if (busy_ && !stop_requested_)
        back_end_.run_busy(*this, most);
    return !stop_requested_;
}

void Application::end_busy()
{
    busy_ = false;
    busy_window_ = nullptr;
    back_end_.busy_changed(*this);
}

void Application::request_stop()
{
    if (busy_)
        stop_requested_ = true;
}

int Application::request(Window* reference, std::string gadgets, std::string text, const std::string& title)
{
    MessageRequest request{reference, title.empty() ? get_text(Attr::Title) : title, std::move(gadgets),
                           std::move(text)};
    // The gadget count lets requester_result turn the back end's answer into the header's
    // numbering, where the last gadget gives 0.
    const int count = static_cast<int>(split_gadgets(request.gadgets).size());
    return requester_result(back_end_.show_requester(request), count);
}

FileSelection Application::request_file(const FileRequest& request)
{
    return back_end_.show_file_requester(request);
}

bool Application::save_settings(SettingsScope scope)
{
    SettingsValues values;
    for_each([&](Object& o) {
        if (o.persist_id() > 0 && o.has_persisted_value())
            values[o.persist_id()] = o.get(o.persisted_attribute());
    });
    bool ok = true;
    // The current store is written even when the persistent write fails; the result is true only
    // if every write made succeeded.
    if (scope == SettingsScope::CurrentAndPersistent)
        ok = write_settings_file(locations_.persistent, values);
    return write_settings_file(locations_.current, values) && ok;
}

bool Application::load_settings()
{
    std::optional<SettingsValues> values = read_settings_file(locations_.current);
    // The persistent store is read only when the current one cannot be read.
    if (!values)
        values = read_settings_file(locations_.persistent);
    if (!values)
        return false;
    for_each([&](Object& o) {
        if (o.persist_id() <= 0 || !o.has_persisted_value())
            return;
        auto it = values->find(o.persist_id());
        if (it == values->end())
            return;
        // A stored value of the wrong kind (another version's gadget) is left alone.
        if (it->second.index() == o.get(o.persisted_attribute()).index())
            o.set(o.persisted_attribute(), it->second);
    });
    return true;
}

void Application::remember_window_place(const Window& window)
{
    // Windows with ID 0 have no place kept.
    if (window.window_id() == 0)
        return;
    const WindowPlace place{window.get_int(Attr::Left), window.get_int(Attr::Top), window.get_int(Attr::Width),
                            window.get_int(Attr::Height)};
    // Positions the toolkit chose (default, centred, beside the owner) are not the user's and
    // are not kept.
    if (is_position_rule(place.left) || is_position_rule(place.top))
        return;
    auto [it, added] = places_.try_emplace(window.window_id(), place);
    // An unchanged place skips the file write.
    if (!added && it->second == place)
        return;
    it->second = place;
    places_changed_ = true;
    save_window_places();
}

void Application::save_window_places()
{
    // On a failed write the flag stays set, so the next save tries again.
    if (places_changed_ && write_window_places(locations_.windows, places_))
        places_changed_ = false;
}

}  // namespace tivaro::gui
