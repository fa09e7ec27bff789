/*
 * Gathers the pointers by which code reaches named gadgets into one struct per window. The
 * Attribute window's struct is split further into one struct per register page, and all of them
 * nest by value in Gadgets. Every member starts null, or 0 for the single open flag, so a
 * default-constructed Gadgets is the empty state. The part_of specialisations record where each
 * struct sits inside Gadgets. gadget_at joins that with a pointer to member, so a table can hold
 * an entry such as &SizeWindowGadgets::PageWidthString and later read the current pointer out of
 * any Gadgets it is handed.
 */
#pragma once
// Every window and gadget of the program that is reached by name, window by window. The program
// owns its Gadgets (app/start_up/program.h) and hands them, or one window's struct, to whatever
// shows or reads a gadget. The builders (app/windows/window_builders.h) fill each window's struct
// once; the objects belong to the application and the pointers stay valid until it is disposed,
// when the whole struct returns to its empty value. Gadgets that are only layout have no member
// here. The canvas, the drawing area that shows the page, is the main window's.

#include <string>

#include "canvas/canvas.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/choice.h"
#include "platform/gui/colour_adjust.h"
#include "platform/gui/gauge.h"
#include "platform/gui/group.h"
#include "platform/gui/list.h"
#include "platform/gui/menu.h"
#include "platform/gui/popup.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"
#include "platform/gui/text.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/window.h"

namespace tivaro {

// The application and its main window.
struct MainWindowGadgets {
    gui::Application* App = nullptr;
    gui::Window* MainWindow = nullptr;
    gui::MenuStrip* MainMenustrip = nullptr;
    gui::MenuStrip* ContextMenu = nullptr;
    gui::ScrollGroup* CanvasScrollgroup = nullptr;
    // The one member typed by the canvas's own class rather than a gui type; gadget_at on it
    // yields a CanvasClass pointer.
    CanvasClass* Canvas = nullptr;
    gui::PictureButton* ToolbarExportButton = nullptr;
    gui::PictureButton* ToolbarPrintButton = nullptr;
    gui::PictureButton* ToolbarSizeButton = nullptr;
    gui::PictureButton* ToolbarObjectButton = nullptr;
    gui::PictureButton* ToolbarToolsButton = nullptr;
    gui::Radio* MouseActionRadio = nullptr;
    // The zoom chooser is held as three pointers of different types: a popup object, a listview
    // and a list. The Attribute window's object list uses the same three types.
    gui::PopObject* ZoomPopup = nullptr;
    gui::Listview* ZoomListview = nullptr;
    gui::List* ZoomList = nullptr;
    gui::ImageButton* PagePreviousButton = nullptr;
    gui::StringGadget* PageNumberGadget = nullptr;
    gui::ImageButton* PageNextButton = nullptr;
};

// The "Object" palette.
struct ObjectPaletteGadgets {
    gui::Window* ObjectWindow = nullptr;
    gui::PictureButton* PictureToolButton = nullptr;
    gui::PictureButton* TextToolButton = nullptr;
    gui::PictureButton* MagnetVToolButton = nullptr;
    gui::PictureButton* MagnetHToolButton = nullptr;
    gui::PictureButton* TableToolButton = nullptr;
    gui::PictureButton* LineToolButton = nullptr;
    gui::PictureButton* RectangleToolButton = nullptr;
    gui::PictureButton* CircleToolButton = nullptr;
    gui::PictureButton* PolylineToolButton = nullptr;
    gui::PictureButton* CustomShapeToolButton = nullptr;
    gui::PictureButton* EllipseToolButton = nullptr;
    gui::PictureButton* SvgToolButton = nullptr;
};

// The tools palette.
struct ToolsPaletteGadgets {
    gui::Window* ToolsWindow = nullptr;
    gui::PictureButton* ChangePictureButton = nullptr;
    gui::PictureButton* AttributeButton = nullptr;
    gui::PictureButton* DeleteButton = nullptr;
    gui::PictureButton* MoveToPageButton = nullptr;
    gui::PictureButton* ColourButton = nullptr;
    gui::PictureButton* DuplicateButton = nullptr;
    gui::PictureButton* LineStyleButton = nullptr;
    gui::PictureButton* EditTextButton = nullptr;
};

// The About box, the "Export" and print windows.
struct OutputWindowGadgets {
    // Typed as gui::AboutWindow rather than gui::Window, unlike every other window member of these
    // structs.
    gui::AboutWindow* AboutWindow = nullptr;
    // Two windows share this struct after the About box: export and print. Each has its own from
    // and to sliders, gauge and start button, told apart only by the name prefix.
    gui::Window* ExportWindow = nullptr;
    gui::Cycle* ExportFormatCycle = nullptr;
    gui::Slider* ExportFromSlider = nullptr;
    gui::Slider* ExportToSlider = nullptr;
    gui::Gauge* ExportGauge = nullptr;
    gui::Button* ExportStartButton = nullptr;
    gui::Window* PrintWindow = nullptr;
    gui::StringGadget* PrintDestinationString = nullptr;
    gui::Slider* PrintFromSlider = nullptr;
    gui::Slider* PrintToSlider = nullptr;
    gui::Gauge* PrintGauge = nullptr;
    gui::Button* PrintStartButton = nullptr;
};

// The "Size" window.
struct SizeWindowGadgets {
    gui::Window* SizeWindow = nullptr;
    // Twelve paper buttons, six upright then six landscape, followed by five screen-size buttons.
    // The width and height strings and the landscape checkmark come last.
    gui::PictureButton* PaperA1Button = nullptr;
    gui::PictureButton* PaperA2Button = nullptr;
    gui::PictureButton* PaperA3Button = nullptr;
    gui::PictureButton* PaperA4Button = nullptr;
    gui::PictureButton* PaperA5Button = nullptr;
    gui::PictureButton* PaperA6Button = nullptr;
    gui::PictureButton* PaperA1LandscapeButton = nullptr;
    gui::PictureButton* PaperA2LandscapeButton = nullptr;
    gui::PictureButton* PaperA3LandscapeButton = nullptr;
    gui::PictureButton* PaperA4LandscapeButton = nullptr;
    gui::PictureButton* PaperA5LandscapeButton = nullptr;
    gui::PictureButton* PaperA6LandscapeButton = nullptr;
    gui::PictureButton* Screen320Button = nullptr;
    gui::PictureButton* Screen640Button = nullptr;
    gui::PictureButton* Screen800Button = nullptr;
    gui::PictureButton* Screen1024Button = nullptr;
    gui::PictureButton* Screen1280Button = nullptr;
    gui::StringGadget* PageWidthString = nullptr;
    gui::StringGadget* PageHeightString = nullptr;
    gui::Checkmark* LandscapeCheckmark = nullptr;
};

// The polyline window.
struct PolylineWindowGadgets {
    gui::Window* PolylineWindow = nullptr;
    gui::Cycle* PolygonCloseCycle = nullptr;
    gui::Cycle* PolylinePathCycle = nullptr;
    gui::Button* CreatePolylineButton = nullptr;
};

// The "Customshape" chooser.
struct ShapeChooserGadgets {
    gui::Window* ShapeChooserWindow = nullptr;
    gui::PictureButton* ShapeStar4Button = nullptr;
    gui::PictureButton* ShapeStar5Button = nullptr;
    gui::PictureButton* ShapeStar6Button = nullptr;
    gui::PictureButton* ShapeStar8Button = nullptr;
    gui::PictureButton* ShapePentagonButton = nullptr;
    gui::PictureButton* ShapeHexagonButton = nullptr;
    gui::PictureButton* ShapeOctagonButton = nullptr;
    gui::PictureButton* ShapeRightTriangleButton = nullptr;
    gui::PictureButton* ShapeIsoscelesTriangleButton = nullptr;
    gui::PictureButton* ShapeCrossButton = nullptr;
    gui::PictureButton* ShapeCalloutButton = nullptr;
    gui::PictureButton* ShapeLeftArrowButton = nullptr;
    gui::PictureButton* ShapeUpArrowButton = nullptr;
    gui::PictureButton* ShapeLeftRightArrowButton = nullptr;
    gui::PictureButton* ShapeHeartButton = nullptr;
};

// The "Meta", "Move to Page" and "Gauge" windows.
struct InfoWindowGadgets {
    // Three windows share this struct, Meta, Move to Page and the progress window, each followed
    // by its own gadgets.
    gui::Window* MetaWindow = nullptr;
    gui::StringGadget* MetaCreationDateString = nullptr;
    gui::StringGadget* MetaTitleString = nullptr;
    gui::StringGadget* MetaSubjectString = nullptr;
    gui::StringGadget* MetaDescriptionString = nullptr;
    gui::StringGadget* MetaEditingCyclesString = nullptr;
    gui::Window* MoveToPageWindow = nullptr;
    gui::StringGadget* MoveToPageString = nullptr;
    gui::Window* ProgressWindow = nullptr;
    gui::Gauge* ProgressGauge = nullptr;
    gui::Button* ProgressCancelButton = nullptr;
};

// The Settings window.
struct SettingsWindowGadgets {
    gui::Window* SettingsWindow = nullptr;
    gui::Checkmark* ConfirmDeleteCheckmark = nullptr;
    gui::Checkmark* ConfirmQuitCheckmark = nullptr;
    gui::Cycle* PicturesPerPageCycle = nullptr;
    gui::Checkmark* RulerCheckmark = nullptr;
    gui::Cycle* UnitCycle = nullptr;
    gui::Checkmark* DoubleBufferCheckmark = nullptr;
    gui::Cycle* ColourAssignmentCycle = nullptr;
    gui::Checkmark* AutoCloseCheckmark = nullptr;
    gui::Checkmark* AutoOpenCheckmark = nullptr;
    gui::Checkmark* BubblesCheckmark = nullptr;
    // Eight path strings, each a separate member, between the checkmarks and cycles above and the
    // three buttons below.
    gui::StringGadget* LhaPathString = nullptr;
    gui::StringGadget* UnpackerPathString = nullptr;
    gui::StringGadget* AntiwordPathString = nullptr;
    gui::StringGadget* Svg2pngPathString = nullptr;
    gui::StringGadget* PicturesPathString = nullptr;
    gui::StringGadget* PatternPathString = nullptr;
    gui::StringGadget* ProjectPathString = nullptr;
    gui::StringGadget* SvgPathString = nullptr;
    gui::Button* SettingsSaveButton = nullptr;
    gui::Button* SettingsUseButton = nullptr;
    gui::Button* SettingsCancelButton = nullptr;
};

// The "Create fontbuffer...", "Tabel..." and "Texteditor" windows.
struct TextWindowGadgets {
    // Three windows again, font buffer, table and text editor, each followed by its own gadgets.
    gui::Window* FontBufferWindow = nullptr;
    gui::Gauge* FontBufferGauge = nullptr;
    gui::Window* TableWindow = nullptr;
    gui::StringGadget* TableRowsString = nullptr;
    gui::StringGadget* TableColumnsString = nullptr;
    gui::StringGadget* TableWidthString = nullptr;
    gui::StringGadget* TableFontSizeString = nullptr;
    gui::Button* CreateTableButton = nullptr;
    gui::Window* TextEditorWindow = nullptr;
    // The only member typed gui::TextEditor.
    gui::TextEditor* TextEditorGadget = nullptr;
    // Shown below the editor once a typed character had to be replaced.
    gui::Text* TextEditorNotice = nullptr;
    gui::Cycle* FontCycle = nullptr;
    gui::Cycle* FontSlantCycle = nullptr;
    gui::Cycle* FontWeightCycle = nullptr;
    gui::Cycle* QuoteStyleCycle = nullptr;
    gui::Cycle* TextAlignCycle = nullptr;
    gui::Cycle* UnderlineCycle = nullptr;
    gui::Slider* FontSizeSlider = nullptr;
    gui::Cycle* BulletStyleCycle = nullptr;
    gui::Cycle* TextValignCycle = nullptr;
};

// The Info page.
struct InfoPageGadgets {
    // The page structs hold no window or page member of their own; the register that holds them is
    // AttributeRegister in AttributeWindowGadgets.
    gui::StringGadget* ObjectXString = nullptr;
    gui::StringGadget* ObjectYString = nullptr;
    gui::StringGadget* ObjectWidthString = nullptr;
    gui::StringGadget* ObjectHeightString = nullptr;
    gui::StringGadget* ObjectAngleString = nullptr;
    gui::StringGadget* LineWidthString = nullptr;
    gui::StringGadget* CornerRadiusString = nullptr;
};

// The Transformation page.
struct TransformationPageGadgets {
    gui::Slider* ObjectXSlider = nullptr;
    gui::Slider* ObjectYSlider = nullptr;
    gui::Slider* ScaleSlider = nullptr;
    gui::Slider* AngleSlider = nullptr;
    gui::Button* RotateMinus45Button = nullptr;
    gui::Button* RotatePlus45Button = nullptr;
    gui::Checkmark* AllPagesCheckmark = nullptr;
    gui::Checkmark* LockedCheckmark = nullptr;
};

// The Linestyle page.
struct LinestylePageGadgets {
    // Six start markers, seven dash styles numbered 0 to 6 and six end markers, each its own
    // picture button.
    gui::Slider* LineWidthSlider = nullptr;
    gui::Slider* CornerRadiusSlider = nullptr;
    gui::ScrollGroup* LinestyleScrollgroup = nullptr;
    gui::Group* LinestyleGroup = nullptr;
    gui::PictureButton* StartMarkerNoneButton = nullptr;
    gui::PictureButton* StartMarkerCircleButton = nullptr;
    gui::PictureButton* StartMarkerSquareButton = nullptr;
    gui::PictureButton* StartMarkerArrowButton = nullptr;
    gui::PictureButton* StartMarkerDimensionButton = nullptr;
    gui::PictureButton* StartMarkerDimensionArrowButton = nullptr;
    gui::PictureButton* DashStyle0Button = nullptr;
    gui::PictureButton* DashStyle1Button = nullptr;
    gui::PictureButton* DashStyle2Button = nullptr;
    gui::PictureButton* DashStyle3Button = nullptr;
    gui::PictureButton* DashStyle4Button = nullptr;
    gui::PictureButton* DashStyle5Button = nullptr;
    gui::PictureButton* DashStyle6Button = nullptr;
    gui::PictureButton* EndMarkerNoneButton = nullptr;
    gui::PictureButton* EndMarkerCircleButton = nullptr;
    gui::PictureButton* EndMarkerSquareButton = nullptr;
    gui::PictureButton* EndMarkerArrowButton = nullptr;
    gui::PictureButton* EndMarkerDimensionButton = nullptr;
    gui::PictureButton* EndMarkerDimensionArrowButton = nullptr;
};

// The Color assignment page.
struct ColourPageGadgets {
    // A register inside one page of the Attribute window's register. Fill, line and text each have
    // a mode cycle and a scroll group of their own.
    gui::Register* ColourRegister = nullptr;
    gui::Cycle* FillKindCycle = nullptr;
    gui::ScrollGroup* FillingScrollgroup = nullptr;
    // Fill, line and text each get a first and a second colour group, each with an opacity slider
    // and a colour adjust gadget, plus a pattern group. Only fill and line have a pattern popup
    // and pattern string. The gradient angle, the repeat checkmark and the picture effect belong
    // to fill alone.
    gui::Group* FillColour1Group = nullptr;
    gui::Slider* FillOpacitySlider = nullptr;
    gui::ColourAdjust* FillColourAdjust = nullptr;
    gui::Group* FillColour2Group = nullptr;
    gui::Slider* Colour2OpacitySlider = nullptr;
    gui::ColourAdjust* Colour2Adjust = nullptr;
    gui::Slider* GradientAngleSlider = nullptr;
    gui::Group* FillPatternGroup = nullptr;
    gui::Checkmark* RepeatCheckmark = nullptr;
    gui::PopFile* FillPatternPopasl = nullptr;
    gui::StringGadget* FillPatternString = nullptr;
    gui::Cycle* PictureEffectCycle = nullptr;
    gui::Slider* PictureEffectSlider = nullptr;
    gui::Cycle* LineColourModeCycle = nullptr;
    gui::ScrollGroup* LineScrollgroup = nullptr;
    gui::Group* LineColour1Group = nullptr;
    gui::Slider* LineOpacitySlider = nullptr;
    gui::ColourAdjust* LineColourAdjust = nullptr;
    gui::Group* LineColour2Group = nullptr;
    gui::Slider* LineColour2OpacitySlider = nullptr;
    gui::ColourAdjust* LineColour2Adjust = nullptr;
    gui::Group* LinePatternGroup = nullptr;
    gui::PopFile* LinePatternPopasl = nullptr;
    gui::StringGadget* LinePatternString = nullptr;
    gui::Cycle* TextColourModeCycle = nullptr;
    gui::ScrollGroup* FontScrollgroup = nullptr;
    gui::Group* TextColour1Group = nullptr;
    gui::Slider* TextOpacitySlider = nullptr;
    gui::ColourAdjust* TextColourAdjust = nullptr;
    gui::Group* TextColour2Group = nullptr;
    gui::Slider* TextColour2OpacitySlider = nullptr;
    gui::ColourAdjust* TextColour2Adjust = nullptr;
    gui::Group* TextPatternGroup = nullptr;
};

// The Matrix page.
struct MatrixPageGadgets {
    // Their ranges are set where the Matrix page is built: shear from -8 to 8, mirroring 0 or 1.
    gui::Slider* ShearXSlider = nullptr;
    gui::Slider* ShearYSlider = nullptr;
    gui::Slider* MirrorXSlider = nullptr;
    gui::Slider* MirrorYSlider = nullptr;
};

// The "Attribute" window: its object list, its register and the gadgets of its five pages.
struct AttributeWindowGadgets {
    gui::Window* AttributeWindow = nullptr;
    gui::PopObject* ObjectListPopup = nullptr;
    gui::Listview* ObjectListview = nullptr;
    gui::List* ObjectList = nullptr;
    gui::Register* AttributeRegister = nullptr;
    // The five page structs are held by value, so their gadgets live inside Gadgets like every
    // other and part_of reaches them through attribute.
    InfoPageGadgets info;
    TransformationPageGadgets transformation;
    LinestylePageGadgets linestyle;
    ColourPageGadgets colour;
    MatrixPageGadgets matrix;
    // 1 while the window is open (set when "Attribute..." opens it, cleared when it closes);
    // only then are the object list and the geometry gadgets kept up to date.
    int AttributeWindowOpen = 0;
};

// Holds every window's struct by value, one member per struct type. part_of relies on each type
// appearing exactly once here, since it can return only one place per type.
struct Gadgets {
    MainWindowGadgets main;
    ObjectPaletteGadgets object_palette;
    ToolsPaletteGadgets tools;
    OutputWindowGadgets output;
    SizeWindowGadgets size;
    PolylineWindowGadgets polyline;
    ShapeChooserGadgets shapes;
    InfoWindowGadgets info;
    SettingsWindowGadgets settings;
    TextWindowGadgets text;
    AttributeWindowGadgets attribute;
};

// Where each window's (or register page's) gadgets are in the whole, so that a table can name a
// gadget by its member and find it in the gadgets it is given.
template <class Part>
const Part& part_of(const Gadgets& g);
// part_of is only declared for an arbitrary Part, so these specialisations are its only
// definitions. Asking for a struct type without one compiles but fails to link. Each returns a
// reference into g that stays valid as long as g lives.
template <>
inline const MainWindowGadgets& part_of(const Gadgets& g)
{
    return g.main;
}
template <>
inline const ObjectPaletteGadgets& part_of(const Gadgets& g)
{
    return g.object_palette;
}
template <>
inline const ToolsPaletteGadgets& part_of(const Gadgets& g)
{
    return g.tools;
}
template <>
inline const OutputWindowGadgets& part_of(const Gadgets& g)
{
    return g.output;
}
template <>
inline const SizeWindowGadgets& part_of(const Gadgets& g)
{
    return g.size;
}
template <>
inline const PolylineWindowGadgets& part_of(const Gadgets& g)
{
    return g.polyline;
}
template <>
inline const ShapeChooserGadgets& part_of(const Gadgets& g)
{
    return g.shapes;
}
template <>
inline const InfoWindowGadgets& part_of(const Gadgets& g)
{
    return g.info;
}
template <>
inline const SettingsWindowGadgets& part_of(const Gadgets& g)
{
    return g.settings;
}
template <>
inline const TextWindowGadgets& part_of(const Gadgets& g)
{
    return g.text;
}
template <>
inline const AttributeWindowGadgets& part_of(const Gadgets& g)
{
    return g.attribute;
}
// The page structs are reached through g.attribute, so a table over a page's members works like
// one over a window's; part_of<InfoPageGadgets>(g) is g.attribute.info.
template <>
inline const InfoPageGadgets& part_of(const Gadgets& g)
{
    return g.attribute.info;
}
template <>
inline const TransformationPageGadgets& part_of(const Gadgets& g)
{
    return g.attribute.transformation;
}
template <>
inline const LinestylePageGadgets& part_of(const Gadgets& g)
{
    return g.attribute.linestyle;
}
template <>
inline const ColourPageGadgets& part_of(const Gadgets& g)
{
    return g.attribute.colour;
}
template <>
inline const MatrixPageGadgets& part_of(const Gadgets& g)
{
    return g.attribute.matrix;
}

// Declared but never defined: it is named only inside decltype, where the call is not evaluated,
// to pull the owning struct out of a pointer to member. For &InfoPageGadgets::ObjectXString, of
// type gui::StringGadget* InfoPageGadgets::*, Part is InfoPageGadgets. Only members of pointer
// type match, so AttributeWindowOpen or a nested page struct cannot be passed to gadget_at.
template <class Part, class T>
Part part_holding(T* Part::*);

// The gadget a member of a window's struct names, in the gadgets given.
template <auto Member>
auto gadget_at(const Gadgets& g)
{
    // For Member = &InfoPageGadgets::ObjectXString this reads g.attribute.info.ObjectXString and
    // returns that pointer by value, typed gui::StringGadget*. The result is whatever the member
    // holds at the call, so it is null before the builders have filled the struct.
    return part_of<decltype(part_holding(Member))>(g).*Member;
}

}  // namespace tivaro
