#pragma once
// The builders of the program's windows, one per window, in the order the application is
// built. Each makes its window closed, with every gadget, and fills the window's struct of
// gadgets (app/windows/gadgets.h). Used by build_application only.

#include <memory>
#include <string>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/gui/window.h"

namespace tivaro {

class Program;

// The canvas shows the program's document and tells the program's canvas observer.
std::unique_ptr<gui::Window> build_main_window(MainWindowGadgets& g, Program& program);
std::unique_ptr<gui::Window> build_object_window(ObjectPaletteGadgets& g);
std::unique_ptr<gui::Window> build_tools_window(ToolsPaletteGadgets& g);
std::unique_ptr<gui::AboutWindow> build_about_window(OutputWindowGadgets& g);
std::unique_ptr<gui::Window> build_export_window(OutputWindowGadgets& g);
std::unique_ptr<gui::Window> build_print_window(OutputWindowGadgets& g);
std::unique_ptr<gui::Window> build_size_window(SizeWindowGadgets& g);
std::unique_ptr<gui::Window> build_polyline_window(PolylineWindowGadgets& g);
std::unique_ptr<gui::Window> build_shape_chooser_window(ShapeChooserGadgets& g);
// The position sliders' ranges start with the page size of the program's document; the pattern
// requesters start where the program's requesters for patterns do.
std::unique_ptr<gui::Window> build_attribute_window(AttributeWindowGadgets& g, const Program& program);
std::unique_ptr<gui::Window> build_meta_window(InfoWindowGadgets& g);
std::unique_ptr<gui::Window> build_move_to_page_window(InfoWindowGadgets& g);
std::unique_ptr<gui::Window> build_progress_window(InfoWindowGadgets& g);
// The default folders of its path strings lie under the program directory; its folder
// requesters start in the folders the program's settings name.
std::unique_ptr<gui::Window> build_settings_window(SettingsWindowGadgets& g, const Program& program);
std::unique_ptr<gui::Window> build_font_buffer_window(TextWindowGadgets& g);
std::unique_ptr<gui::Window> build_table_window(TextWindowGadgets& g);
std::unique_ptr<gui::Window> build_text_editor_window(TextWindowGadgets& g);

}  // namespace tivaro
