#pragma once
// The peers of each kind of object, made by build() (builder.cpp). Each maker builds the
// object's own widgets; children are placed by build() through add_child().

#include <memory>

#include "platform/gui/button.h"
#include "platform/gui/drawing_area.h"
#include "platform/gui/gtk/peer.h"

namespace tivaro::gui::gtk {

// group_peers.cpp
std::unique_ptr<Peer> make_group_peer(Object& object);
std::unique_ptr<Peer> make_register_peer(Object& object);
std::unique_ptr<Peer> make_scroll_group_peer(Object& object);
std::unique_ptr<Peer> make_space_peer(Object& object);

// button_peers.cpp
std::unique_ptr<Peer> make_button_peer(Object& object);
std::unique_ptr<Peer> make_image_button_peer(Object& object);
std::unique_ptr<Peer> make_picture_button_peer(Object& object);
std::unique_ptr<Peer> make_checkmark_peer(Object& object);
// The widget of a built-in image: the icon theme's icon, or a character that looks like it.
GtkWidget* make_builtin_image(BuiltinImage image);

// text_peers.cpp
std::unique_ptr<Peer> make_text_peer(Object& object);
std::unique_ptr<Peer> make_string_peer(Object& object);
std::unique_ptr<Peer> make_text_editor_peer(Object& object);

// value_peers.cpp
std::unique_ptr<Peer> make_slider_peer(Object& object);
std::unique_ptr<Peer> make_cycle_peer(Object& object);
std::unique_ptr<Peer> make_radio_peer(Object& object);
std::unique_ptr<Peer> make_gauge_peer(Object& object);
std::unique_ptr<Peer> make_colour_adjust_peer(Object& object);

// list_peers.cpp
std::unique_ptr<Peer> make_list_peer(Object& object);
std::unique_ptr<Peer> make_listview_peer(Object& object);

// popup_peers.cpp
std::unique_ptr<Peer> make_pop_object_peer(Object& object);
std::unique_ptr<Peer> make_pop_file_peer(Object& object);

// menu_peers.cpp
std::unique_ptr<Peer> make_menu_strip_peer(Object& object);
std::unique_ptr<Peer> make_menu_peer(Object& object);
std::unique_ptr<Peer> make_menu_item_peer(Object& object);

// window_peer.cpp
std::unique_ptr<Peer> make_window_peer(Object& object);

// canvas_peer.cpp
std::unique_ptr<Peer> make_drawing_area_peer(Object& object);
// Asks GTK to draw the area again (nothing while it has no widget).
void redraw_area(DrawingArea& area);
// Has GTK draw one box of a drawing area (window coordinates) again.
void redraw_area_box(DrawingArea& area, const Box& box);
// Shows the area's help bubbles as they are now.
void show_bubbles(DrawingArea& area);

}  // namespace tivaro::gui::gtk
