#pragma once
// The zoom of the canvas: the zoom pop-up's string holds a percentage ("150%") or a text holding
// "Seite" for fitting the page width to the visible canvas; its list offers 300 % to 25 %.

#include <array>

#include "core/document.h"
#include "core/editor_state.h"
#include "platform/gui/popup.h"

namespace tivaro {

struct MainWindowGadgets;

// The entries of the zoom list, in order.
inline constexpr std::array<const char*, 8> ZoomListEntries = {"300%", "250%", "200%", "150%",
                                                               "100%", "75%",  "50%",  "25%"};

// Handler 200 (the zoom string changed): turns the zoom text into the editing state's ZoomFactor
// (a page fit by the document's page width) and gives the canvas the zoomed page size. A text
// without a number above 0, or a page fit while the visible width of the canvas is not known,
// keeps the zoom as it was.
void apply_zoom(const MainWindowGadgets& main, const Document& doc, EditorState& ed);

// Gives the canvas the page size at the editing state's ZoomFactor (the canvas's own editing
// state); where the canvas cannot be that large, the zoom is lowered and the zoom string shows
// the zoom in force.
void fit_canvas_at_zoom(const MainWindowGadgets& main, const EditorState& ed);

// The width in pixels in which the page can be seen: the visible width of the canvas's scroll
// group, as the back end reports it, less the canvas's frame (0 while unknown).
int visible_canvas_width(const MainWindowGadgets& main);

// Fills the zoom list with ZoomListEntries (start-up).
void fill_zoom_list(const MainWindowGadgets& main);

// The hooks of the zoom pop-up.
bool zoom_popup_string_to_list(gui::PopObject& popup);
void zoom_popup_list_to_string(gui::PopObject& popup);
void zoom_popup_window(gui::PopObject& popup);

// Handler 201 (a zoom entry double-clicked): closes the pop-up with that choice.
void close_zoom_popup(const MainWindowGadgets& main);

}  // namespace tivaro
