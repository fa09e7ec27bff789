/*
 * Builds the GTK peer tree for an object tree. maker_for maps each object kind to its peer
 * factory. build creates the object's peer and hands ownership of it to the object. It then builds
 * the children depth first, attaching each child's peer to the parent's peer, and calls built on
 * the parent last.
 */
#include <stdexcept>

#include "platform/gui/gtk/peers.h"

namespace tivaro::gui::gtk {

namespace {

using Maker = std::unique_ptr<Peer> (*)(Object&);

Maker maker_for(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Window:
    // An about window gets the same peer as an ordinary window.
    case ObjectKind::AboutWindow: return make_window_peer;
    case ObjectKind::Group: return make_group_peer;
    case ObjectKind::Register: return make_register_peer;
    case ObjectKind::ScrollGroup: return make_scroll_group_peer;
    case ObjectKind::Space: return make_space_peer;
    case ObjectKind::Text: return make_text_peer;
    case ObjectKind::String: return make_string_peer;
    case ObjectKind::Button: return make_button_peer;
    case ObjectKind::ImageButton: return make_image_button_peer;
    case ObjectKind::PictureButton: return make_picture_button_peer;
    case ObjectKind::Checkmark: return make_checkmark_peer;
    case ObjectKind::Slider: return make_slider_peer;
    case ObjectKind::Cycle: return make_cycle_peer;
    case ObjectKind::Radio: return make_radio_peer;
    case ObjectKind::Gauge: return make_gauge_peer;
    case ObjectKind::List: return make_list_peer;
    case ObjectKind::Listview: return make_listview_peer;
    case ObjectKind::PopObject: return make_pop_object_peer;
    case ObjectKind::PopFile: return make_pop_file_peer;
    case ObjectKind::ColourAdjust: return make_colour_adjust_peer;
    case ObjectKind::TextEditor: return make_text_editor_peer;
    case ObjectKind::MenuStrip: return make_menu_strip_peer;
    case ObjectKind::Menu: return make_menu_peer;
    case ObjectKind::MenuItem: return make_menu_item_peer;
    case ObjectKind::DrawingArea: return make_drawing_area_peer;
    // The application has no widget of its own, so it falls through to the throw, as does any
    // value outside the listed kinds.
    case ObjectKind::Application: break;
    }
    throw std::logic_error("the GTK back end has no widget for this kind of object");
}

}  // namespace

Peer& build(Object& object)
{
    std::unique_ptr<Peer> made = maker_for(object.kind())(object);
    Peer& peer = *made;
    // The reference stays valid after the move, because only ownership passes to the object; the
    // peer itself stays where it is on the heap.
    object.set_peer(std::move(made));
    for (const auto& child : object.children())
        peer.add_child(build(*child));
    // built runs only after every child peer has been added, so a peer sees its complete set of
    // children there.
    peer.built();
    return peer;
}

}  // namespace tivaro::gui::gtk
