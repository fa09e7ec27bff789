// The two tool palettes: "Object" with the tools that create objects, and the tools window
// with the commands on the selected object. Each picture button stands above its label.

#include <array>

#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"

namespace tivaro {

namespace {

// A button of the palette whose gadgets are Palette's.
template <class Palette>
struct PaletteButton {
    // The slot in Palette's gadgets that receives the button.
    gui::PictureButton* Palette::*button;
    // Passed to palette_button as the picture to show.
    int icon;
    // Passed as the button's help text as given, not through the catalog.
    const char* short_help;
    // Shown centred right after the button.
    TextId label;
};

// The vertical magnet tool shows the horizontal magnet's picture and the other way round.
const std::array<PaletteButton<ObjectPaletteGadgets>, 12> ObjectPaletteButtons = {{
    {&ObjectPaletteGadgets::PictureToolButton, 22, "Pixelgrafik", TextId::PalettePicture},
    {&ObjectPaletteGadgets::TextToolButton, 27, "Vektortext", TextId::PaletteText},
    {&ObjectPaletteGadgets::MagnetVToolButton, 19, "Vertikale Magnetlinie", TextId::PaletteVerticalMagnetLine},
    {&ObjectPaletteGadgets::MagnetHToolButton, 20, "Horizontale Magnetlinie", TextId::PaletteHorizontalMagnetLine},
    {&ObjectPaletteGadgets::TableToolButton, 26, "Tabelle", TextId::PaletteTable},
    {&ObjectPaletteGadgets::LineToolButton, 18, "Linie", TextId::PaletteLine},
    {&ObjectPaletteGadgets::RectangleToolButton, 24, "Rechteck", TextId::PaletteRectangle},
    {&ObjectPaletteGadgets::CircleToolButton, 17, "Kreis", TextId::PaletteCircle},
    {&ObjectPaletteGadgets::PolylineToolButton, 23, "Polygon / Polyline", TextId::PalettePolyline},
    {&ObjectPaletteGadgets::CustomShapeToolButton, 21, "Mathematisches Objekt", TextId::PaletteCustomShape},
    {&ObjectPaletteGadgets::EllipseToolButton, 16, "Elipse", TextId::PaletteEllipse},
    {&ObjectPaletteGadgets::SvgToolButton, 25, "SVG-Import", TextId::PaletteSvg},
}};

// Two rows of four.
const std::array<PaletteButton<ToolsPaletteGadgets>, 8> ToolsPaletteButtons = {{
    {&ToolsPaletteGadgets::ChangePictureButton, 14, "Auswählen einer anderen\nPixelgrafik",
     TextId::PaletteChangePicture},
    {&ToolsPaletteGadgets::AttributeButton, 15, "Attribute / Info", TextId::PaletteAttribute},
    {&ToolsPaletteGadgets::DeleteButton, 9, "Objekt löschen", TextId::PaletteDelete},
    {&ToolsPaletteGadgets::MoveToPageButton, 13, "Objekt auf die Seite x verschieben", TextId::PaletteMoveTo},
    {&ToolsPaletteGadgets::ColourButton, 8, "Attribute / Farbe", TextId::PaletteColour},
    {&ToolsPaletteGadgets::DuplicateButton, 10, "Objekt duplizieren", TextId::PaletteDuplicate},
    {&ToolsPaletteGadgets::LineStyleButton, 12, "Attribute / Linienstil", TextId::PaletteLinestyle},
    {&ToolsPaletteGadgets::EditTextButton, 11, "Edit Text", TextId::PaletteEditText},
}};

// build_tools_window reads ToolsPerRow entries from each row's start, so the table's length (8)
// has to stay a multiple of it: rows 0 to 3 and 4 to 7.
constexpr int ToolsPerRow = 4;

// Adds the button and then its label to the same group, so the label follows its button in that
// group's layout.
template <class Palette>
void add_button_with_label(gui::Group& group, const PaletteButton<Palette>& b, Palette& g)
{
    name_gadget(g.*b.button, group.add(palette_button(b.icon, b.short_help)));
    group.add(centred_label(b.label));
}

}  // namespace

// All twelve button-label pairs go straight into one untitled frame, in table order.
std::unique_ptr<gui::Window> build_object_window(ObjectPaletteGadgets& g)
{
    auto frame = group_frame("");
    for (const auto& b : ObjectPaletteButtons)
        add_button_with_label(*frame, b, g);
    auto root = vertical_group();
    root->add(std::move(frame));
    // The title is the plain "Object", not a catalog text.
    auto window = make_window({.title = "Object", .size_gadget = false}, std::move(root));
    name_gadget(g.ObjectWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_tools_window(ToolsPaletteGadgets& g)
{
    auto frame = group_frame("");
    // first takes the values 0 and 4, giving two rows.
    for (std::size_t first = 0; first < ToolsPaletteButtons.size(); first += ToolsPerRow) {
        auto* row = frame->add(horizontal_group());
        for (std::size_t i = first; i < first + ToolsPerRow; ++i) {
            // Each pair gets its own vertical group, so the label sits below its button inside the
            // horizontal row.
            auto* pair = row->add(vertical_group());
            add_button_with_label(*pair, ToolsPaletteButtons[i], g);
        }
    }
    auto root = vertical_group();
    root->add(std::move(frame));
    // The title comes from the catalog (TextId::ToolsTitle), unlike the object palette's.
    auto window = make_window({.title = TextId::ToolsTitle, .size_gadget = false}, std::move(root));
    name_gadget(g.ToolsWindow, window.get());
    return window;
}

}  // namespace tivaro
