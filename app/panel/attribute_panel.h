#pragma once
// The attribute panel kept in step with the document: the gadgets of the "Attribute" and
// "Texteditor" windows show the selected object, and are enabled only while one is selected.
// Every setting made here is the program's own, made quietly: it shows a value and never comes
// back as a command that writes the gadget into an object.

#include "app/panel/colour_modes.h"

namespace tivaro {

struct Document;
struct Gadgets;

// Shows the document's record index in the panel (1 or more), the colour modes of the panel's
// ColourModeChoice following the colour-mode cycles it sets; with 0 or less changes no gadget.
// Either way then selects the object-list rows of the document's marked objects.
void show_object_properties(const Gadgets& g, const Document& doc, PanelState& panel, int index);

// Shows the colours and opacities the document's record index is drawn with on the
// colour-assignment pages (a gradient fill its two gradient colours, a single fill its colour),
// quietly; with 0 or less changes no gadget. A change of colour mode calls it, so that the pages
// never show colours the object is not drawn with.
void show_object_colours(const Gadgets& g, const Document& doc, int index);

// Enables the panel while index is 1 or more (the colour groups by the colour modes last
// chosen, the panel's ColourModeChoice), disables it with its nine colour groups otherwise.
void enable_property_gadgets(const Gadgets& g, const PanelState& panel, int index);

}  // namespace tivaro
