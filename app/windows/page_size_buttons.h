#pragma once
// The page sizes offered as buttons in the "Size" window: German paper sizes upright and across,
// and screen sizes. A press writes the two size strings and the landscape check mark and applies
// them as the page size.

#include <array>

#include "app/commands/command_ids.h"
#include "app/windows/gadgets.h"
#include "platform/gui/button.h"

namespace tivaro {

class Program;
struct Document;

struct PageSizeButton {
    gui::PictureButton* SizeWindowGadgets::*button;
    int icon;
    // Points (screen sizes in pixels at one pixel per point), as the size strings show them.
    const char* width;
    const char* height;
    bool landscape;
    // What a press sends.
    CommandId command;
};

extern const std::array<PageSizeButton, 17> PageSizeButtons;

// What a press on one of the buttons does: the strings and the check mark, then the page size
// applied to the program's document and its page drawn anew.
void choose_page_size(Program& program, const PageSizeButton& button);

// The page size typed into the size strings applied (Return in either string).
void apply_typed_page_size(Program& program);

// Brings the ranges of the position sliders of the "Attribute" window to the document's page
// size, quietly: a position on a larger page must not be cut to the first page size, and no
// program-made change of a range may come back as an edit of the selected object. The
// page-size command calls it whenever the page size changes.
void follow_page_size_in_sliders(const TransformationPageGadgets& sliders, const Document& doc);

// A page side in whole points as the top of a position slider's range (0 for a side that is not
// a number of points).
int page_side_limit(double points);

}  // namespace tivaro
