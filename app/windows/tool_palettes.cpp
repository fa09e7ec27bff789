// The two tool palettes: "Object" with the tools that create objects, and the tools window
// with the commands on the selected object. Each picture button stands above its label.

#include <array>

#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"

namespace tivaro {

namespace {

struct PaletteButton {
    gui::PictureButton** global;
    int icon;
    const char* short_help;
    TextId label;
};

// The vertical magnet tool shows the horizontal magnet's picture and the other way round.
const std::array<PaletteButton, 12> ObjectPaletteButtons = {{
    {&PictureToolButton, 22, "Pixelgrafik", TextId::PalettePicture},
    {&TextToolButton, 27, "Vektortext", TextId::PaletteText},
    {&MagnetVToolButton, 19, "Vertikale Magnetlinie", TextId::PaletteVerticalMagnetLine},
    {&MagnetHToolButton, 20, "Horizontale Magnetlinie", TextId::PaletteHorizontalMagnetLine},
    {&TableToolButton, 26, "Tabelle", TextId::PaletteTable},
    {&LineToolButton, 18, "Linie", TextId::PaletteLine},
    {&RectangleToolButton, 24, "Rechteck", TextId::PaletteRectangle},
    {&CircleToolButton, 17, "Kreis", TextId::PaletteCircle},
    {&PolylineToolButton, 23, "Polygon / Polyline", TextId::PalettePolyline},
    {&CustomShapeToolButton, 21, "Mathematisches Objekt", TextId::PaletteCustomShape},
    {&EllipseToolButton, 16, "Elipse", TextId::PaletteEllipse},
    {&SvgToolButton, 25, "SVG-Import", TextId::PaletteSvg},
}};

// Two rows of four.
const std::array<PaletteButton, 8> ToolsPaletteButtons = {{
    {&ChangePictureButton, 14, "Auswählen einer anderen\nPixelgrafik", TextId::PaletteChangePicture},
    {&AttributeButton, 15, "Attribute / Info", TextId::PaletteAttribute},
    {&DeleteButton, 9, "Objekt löschen", TextId::PaletteDelete},
    {&MoveToPageButton, 13, "Objekt auf die Seite x verschieben", TextId::PaletteMoveTo},
    {&ColourButton, 8, "Attribute / Farbe", TextId::PaletteColour},
    {&DuplicateButton, 10, "Objekt duplizieren", TextId::PaletteDuplicate},
    {&LineStyleButton, 12, "Attribute / Linienstil", TextId::PaletteLinestyle},
    {&EditTextButton, 11, "Edit Text", TextId::PaletteEditText},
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
    auto window = make_window({.title = TextId::ToolsTitle, .size_gadget = false}, std::move(root));
    keep(ToolsWindow, window.get());
    return window;
}

}  // namespace tivaro
