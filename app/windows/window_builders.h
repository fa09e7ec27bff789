#pragma once
// The builders of the program's windows, one per window, in the order the application is
// built. Each makes its window closed, with every gadget, and sets the globals that name them
// (app/windows/gadgets.h). Used by build_application only.

#include <memory>
#include <string>

#include "platform/gui/window.h"

namespace tivaro {

std::unique_ptr<gui::Window> build_main_window();
std::unique_ptr<gui::Window> build_object_window();
std::unique_ptr<gui::Window> build_tools_window();
std::unique_ptr<gui::AboutWindow> build_about_window();
std::unique_ptr<gui::Window> build_export_window();
std::unique_ptr<gui::Window> build_print_window();
std::unique_ptr<gui::Window> build_size_window();
std::unique_ptr<gui::Window> build_polyline_window();
std::unique_ptr<gui::Window> build_shape_chooser_window();
std::unique_ptr<gui::Window> build_attribute_window();
std::unique_ptr<gui::Window> build_meta_window();
std::unique_ptr<gui::Window> build_move_to_page_window();
std::unique_ptr<gui::Window> build_progress_window();
// The default folders of its path strings lie under the program directory.
std::unique_ptr<gui::Window> build_settings_window();
std::unique_ptr<gui::Window> build_font_buffer_window();
std::unique_ptr<gui::Window> build_table_window();
std::unique_ptr<gui::Window> build_text_editor_window();

}  // namespace tivaro
