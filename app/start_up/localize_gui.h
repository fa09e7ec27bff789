#pragma once
// Puts the catalog's texts into the menu tables and label arrays before the GUI is built from
// them (the GUI reads them once; later changes have no effect).

namespace tivaro {

// Writes get_string's text for each label of MainMenuItems, ContextMenuItems and the label
// arrays of app/label_arrays.h. Call after open_catalog and before the GUI is built.
void localize_gui();

}  // namespace tivaro
