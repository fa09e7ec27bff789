#include "app/commands/zoom.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/commands/typed_numbers.h"
#include "app/panel/object_list.h"
#include "app/windows/gadgets.h"
#include "canvas/canvas.h"
#include "core/document.h"

namespace tivaro {

namespace {

// The zoom a text asks for, or the present one when it asks for none that can be shown.
float zoom_of(const MainWindowGadgets& main, const Document& doc, const EditorState& ed, const std::string& text)
{
    if (text.find("Seite") != std::string::npos) {
        // The page width fills the visible width: the same factor however often it is asked.
        const int visible = visible_canvas_width(main);
        return visible > 0 && doc.PageWidth > 0 ? static_cast<float>(visible / doc.PageWidth) : ed.ZoomFactor;
    }
    const std::optional<double> percent = typed_number(text);
    if (!percent || !(*percent > 0.0)) {
        return ed.ZoomFactor;
    }
    return static_cast<float>(*percent / 100.0);
}

}  // namespace

int visible_canvas_width(const MainWindowGadgets& main)
{
    if (main.CanvasScrollgroup == nullptr || main.Canvas == nullptr) {
        return 0;
    }
    // The canvas's frame is seen too; the page goes inside it.
    const auto width =
        static_cast<int>(main.CanvasScrollgroup->get_int(gui::Attr::Width)) - 2 * main.Canvas->frame_inset();
    return width > 0 ? width : 0;
}

void apply_zoom(const MainWindowGadgets& main, const Document& doc, EditorState& ed)
{
    if (main.ZoomPopup == nullptr) {
        return;
    }
    const float zoom = zoom_of(main, doc, ed, main.ZoomPopup->string().contents());
    if (!std::isfinite(zoom) || !(zoom > 0.0f)) {
        return;
    }
    ed.ZoomFactor = zoom;
    fit_canvas_at_zoom(main, ed);
}

void fit_canvas_at_zoom(const MainWindowGadgets& main, const EditorState& ed)
{
    const float asked = ed.ZoomFactor;
    fit_canvas_to_page(main.Canvas);
    if (ed.ZoomFactor < asked && main.ZoomPopup != nullptr) {
        // The page would not fit into a canvas at the zoom asked for: the string shows the one
        // in force.
        main.ZoomPopup->string().set_contents(std::to_string(static_cast<int>(ed.ZoomFactor * 100.0f)) + "%",
                                              gui::SetMode::Quiet);
    }
}

void fill_zoom_list(const MainWindowGadgets& main)
{
    if (main.ZoomList == nullptr || main.ZoomList->count() > 0) {
        return;
    }
    for (const char* entry : ZoomListEntries) {
        main.ZoomList->insert(entry, gui::List::Bottom, gui::SetMode::Quiet);
    }
}

bool zoom_popup_string_to_list(gui::PopObject& popup)
{
    return activate_entry_of_string(popup);
}

void zoom_popup_list_to_string(gui::PopObject& popup)
{
    const int active = gui::list_of(popup).active();
    if (active >= 0 && active < static_cast<int>(ZoomListEntries.size())) {
        // The user's choice: the string's change is the zoom command.
        popup.string().set_contents(ZoomListEntries[static_cast<std::size_t>(active)]);
    }
}

void zoom_popup_window(gui::PopObject& popup)
{
    give_popup_list_the_keyboard(popup);
}

void close_zoom_popup(const MainWindowGadgets& main)
{
    if (main.ZoomPopup != nullptr) {
        main.ZoomPopup->close(true);
    }
}

}  // namespace tivaro
