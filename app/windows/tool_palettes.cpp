// The two tool palettes: "Object" with the tools that create objects, and the tools window
// with the commands on the selected object. Each picture button stands above its label.

#include <array>

#include "app/windows/gadget_builders.h"
#include "app/windows/gui_objects.h"
#include "app/windows/window_builders.h"

namespace tivaro {

namespace {

struct PaletteButton {
    gui::PictureButton** global;
    int icon;
    const char* short_help;
    int label;
};

// The vertical magnet tool shows the horizontal magnet's picture and the other way round.
const std::array<PaletteButton, 12> ObjectPaletteButtons = {{
    {&PictureToolButton, 22, "Pixelgrafik", 82},                   // Pict.
    {&TextToolButton, 27, "Vektortext", 83},                       // Text
    {&MagnetVToolButton, 19, "Vertikale Magnetlinie", 84},         // V.Mag.L.
    {&MagnetHToolButton, 20, "Horizontale Magnetlinie", 85},       // H.Mag.L.
    {&TableToolButton, 26, "Tabelle", 86},                         // Tabel
    {&LineToolButton, 18, "Linie", 87},                            // Line
    {&RectangleToolButton, 24, "Rechteck", 88},                    // Rectangle
    {&CircleToolButton, 17, "Kreis", 89},                          // Circle
    {&PolylineToolButton, 23, "Polygon / Polyline", 90},           // Poly.
    {&CustomShapeToolButton, 21, "Mathematisches Objekt", 91},     // C.Sh.
    {&EllipseToolButton, 16, "Elipse", 92},                        // Ellipsis
    {&SvgToolButton, 25, "SVG-Import", 93},                        // SVG
}};

// Two rows of four.
const std::array<PaletteButton, 8> ToolsPaletteButtons = {{
    {&ChangePictureButton, 14, "Auswählen einer anderen\nPixelgrafik", 94},    // Change
    {&AttributeButton, 15, "Attribute / Info", 95},                           // Att.
    {&DeleteButton, 9, "Objekt löschen", 96},                                 // Delete
    {&MoveToPageButton, 13, "Objekt auf die Seite x verschieben", 97},        // Move to
    {&ColourButton, 8, "Attribute / Farbe", 98},                              // Color
    {&DuplicateButton, 10, "Objekt duplizieren", 99},                         // Dupli.
    {&LineStyleButton, 12, "Attribute / Linienstil", 100},                    // L.Style
    {&EditTextButton, 11, "Edit Text", 101},                                  // Edit.T.
}};

constexpr int ToolsPerRow = 4;

void add_button_with_label(gui::Group& group, const PaletteButton& b)
{
    keep(*b.global, group.add(palette_button(b.icon, b.short_help)));
    group.add(centred_label(b.label));
}

}  // namespace

std::unique_ptr<gui::Window> build_object_window()
{
    auto frame = group_frame("");
    for (const PaletteButton& b : ObjectPaletteButtons)
        add_button_with_label(*frame, b);
    auto root = vertical_group();
    root->add(std::move(frame));
    auto window = make_window({.title = "Object", .size_gadget = false}, std::move(root));
    keep(ObjectWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_tools_window()
{
    auto frame = group_frame("");
    for (std::size_t first = 0; first < ToolsPaletteButtons.size(); first += ToolsPerRow) {
        auto* row = frame->add(horizontal_group());
        for (std::size_t i = first; i < first + ToolsPerRow; ++i) {
            auto* pair = row->add(vertical_group());
            add_button_with_label(*pair, ToolsPaletteButtons[i]);
        }
    }
    auto root = vertical_group();
    root->add(std::move(frame));
    auto window = make_window({.title = 112, .size_gadget = false}, std::move(root));  // Tools
    keep(ToolsWindow, window.get());
    return window;
}

}  // namespace tivaro
