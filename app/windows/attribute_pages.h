#pragma once
// The five register pages of the "Attribute" window, each made with its gadgets (used by
// build_attribute_window only).

#include <memory>

#include "platform/gui/group.h"

namespace tivaro {

std::unique_ptr<gui::Group> build_info_page();
std::unique_ptr<gui::Group> build_transformation_page();
std::unique_ptr<gui::Group> build_linestyle_page();
std::unique_ptr<gui::Group> build_colour_page();
std::unique_ptr<gui::Group> build_matrix_page();

}  // namespace tivaro
