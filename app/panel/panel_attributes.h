#pragma once
// A new object takes its text, line and frame attributes from the attribute panel (the
// "Texteditor" and "Attribute" windows), so the next object gets what the user last set there.

namespace tivaro {

struct Document;
struct Gadgets;

// Copies the panel's font family, slant, weight, line width, corner radius, underline, font
// size, quotes, bullets, alignments and every-page flag into the document's record ObjectCount.
// A record that would then draw nothing at all (no line, no fill, no text, no picture) takes
// the default line width instead of the panel's 0. Nothing else of the record, and no other record, changes.
// Without a built GUI it does nothing.
void take_panel_attributes(const Gadgets& g, Document& doc);

}  // namespace tivaro
