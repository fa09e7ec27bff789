#pragma once
// The five register pages of the "Attribute" window, each made with its gadgets (used by
// build_attribute_window only).

#include <memory>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/gui/group.h"

namespace tivaro {

class Program;

// The line width the Linestyle page's "Size" slider starts at: the default line of new objects.
inline constexpr int DefaultLineWidth = 1;

std::unique_ptr<gui::Group> build_info_page(InfoPageGadgets& g);
std::unique_ptr<gui::Group> build_transformation_page(TransformationPageGadgets& g, const Document& doc);
std::unique_ptr<gui::Group> build_linestyle_page(LinestylePageGadgets& g);
// The pattern requesters start where the program's requesters for patterns do.
std::unique_ptr<gui::Group> build_colour_page(ColourPageGadgets& g, const Program& program);
std::unique_ptr<gui::Group> build_matrix_page(MatrixPageGadgets& g);

}  // namespace tivaro
