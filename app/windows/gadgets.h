#pragma once
// Every window and gadget of the program that is reached by name, window by window. The
// builders (app/windows/window_builders.h) fill each window's struct once; the objects belong to
// the application and the pointers stay valid until it is disposed, when the whole struct returns
// to its empty value. Gadgets that are only layout have no member here. The canvas, the drawing
// area that shows the page, is named in canvas/canvas.h.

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
    gui::PictureButton* ToolbarExportButton = nullptr;
    gui::PictureButton* ToolbarPrintButton = nullptr;
    gui::PictureButton* ToolbarSizeButton = nullptr;
    gui::PictureButton* ToolbarObjectButton = nullptr;
    gui::PictureButton* ToolbarToolsButton = nullptr;
    gui::Radio* MouseActionRadio = nullptr;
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
    gui::AboutWindow* AboutWindow = nullptr;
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
    gui::Window* FontBufferWindow = nullptr;
    gui::Gauge* FontBufferGauge = nullptr;
    gui::Window* TableWindow = nullptr;
    gui::StringGadget* TableRowsString = nullptr;
    gui::StringGadget* TableColumnsString = nullptr;
    gui::StringGadget* TableWidthString = nullptr;
    gui::StringGadget* TableFontSizeString = nullptr;
    gui::Button* CreateTableButton = nullptr;
    gui::Window* TextEditorWindow = nullptr;
    gui::TextEditor* TextEditorGadget = nullptr;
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
    gui::Register* ColourRegister = nullptr;
    gui::Cycle* FillKindCycle = nullptr;
    gui::ScrollGroup* FillingScrollgroup = nullptr;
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
    InfoPageGadgets info;
    TransformationPageGadgets transformation;
    LinestylePageGadgets linestyle;
    ColourPageGadgets colour;
    MatrixPageGadgets matrix;
    // 1 while the window is open (set when "Attribute..." opens it, cleared when it closes);
    // only then are the object list and the geometry gadgets kept up to date.
    int AttributeWindowOpen = 0;
};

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
template <>
inline const MainWindowGadgets& part_of(const Gadgets& g) { return g.main; }
template <>
inline const ObjectPaletteGadgets& part_of(const Gadgets& g) { return g.object_palette; }
template <>
inline const ToolsPaletteGadgets& part_of(const Gadgets& g) { return g.tools; }
template <>
inline const OutputWindowGadgets& part_of(const Gadgets& g) { return g.output; }
template <>
inline const SizeWindowGadgets& part_of(const Gadgets& g) { return g.size; }
template <>
inline const PolylineWindowGadgets& part_of(const Gadgets& g) { return g.polyline; }
template <>
inline const ShapeChooserGadgets& part_of(const Gadgets& g) { return g.shapes; }
template <>
inline const InfoWindowGadgets& part_of(const Gadgets& g) { return g.info; }
template <>
inline const SettingsWindowGadgets& part_of(const Gadgets& g) { return g.settings; }
template <>
inline const TextWindowGadgets& part_of(const Gadgets& g) { return g.text; }
template <>
inline const AttributeWindowGadgets& part_of(const Gadgets& g) { return g.attribute; }
template <>
inline const InfoPageGadgets& part_of(const Gadgets& g) { return g.attribute.info; }
template <>
inline const TransformationPageGadgets& part_of(const Gadgets& g) { return g.attribute.transformation; }
template <>
inline const LinestylePageGadgets& part_of(const Gadgets& g) { return g.attribute.linestyle; }
template <>
inline const ColourPageGadgets& part_of(const Gadgets& g) { return g.attribute.colour; }
template <>
inline const MatrixPageGadgets& part_of(const Gadgets& g) { return g.attribute.matrix; }

template <class Part, class T>
Part part_holding(T* Part::*);

// The gadget a member of a window's struct names, in the gadgets given.
template <auto Member>
auto gadget_at(const Gadgets& g)
{
    return part_of<decltype(part_holding(Member))>(g).*Member;
}

// The gadgets of the running program.
inline Gadgets TheGadgets;

// The names the commands reach the gadgets by.
inline gui::Application*& App = TheGadgets.main.App;
inline gui::Window*& MainWindow = TheGadgets.main.MainWindow;
inline gui::MenuStrip*& MainMenustrip = TheGadgets.main.MainMenustrip;
inline gui::MenuStrip*& ContextMenu = TheGadgets.main.ContextMenu;
inline gui::ScrollGroup*& CanvasScrollgroup = TheGadgets.main.CanvasScrollgroup;
inline gui::PictureButton*& ToolbarExportButton = TheGadgets.main.ToolbarExportButton;
inline gui::PictureButton*& ToolbarPrintButton = TheGadgets.main.ToolbarPrintButton;
inline gui::PictureButton*& ToolbarSizeButton = TheGadgets.main.ToolbarSizeButton;
inline gui::PictureButton*& ToolbarObjectButton = TheGadgets.main.ToolbarObjectButton;
inline gui::PictureButton*& ToolbarToolsButton = TheGadgets.main.ToolbarToolsButton;
inline gui::Radio*& MouseActionRadio = TheGadgets.main.MouseActionRadio;
inline gui::PopObject*& ZoomPopup = TheGadgets.main.ZoomPopup;
inline gui::Listview*& ZoomListview = TheGadgets.main.ZoomListview;
inline gui::List*& ZoomList = TheGadgets.main.ZoomList;
inline gui::ImageButton*& PagePreviousButton = TheGadgets.main.PagePreviousButton;
inline gui::StringGadget*& PageNumberGadget = TheGadgets.main.PageNumberGadget;
inline gui::ImageButton*& PageNextButton = TheGadgets.main.PageNextButton;
inline gui::Window*& ObjectWindow = TheGadgets.object_palette.ObjectWindow;
inline gui::PictureButton*& PictureToolButton = TheGadgets.object_palette.PictureToolButton;
inline gui::PictureButton*& TextToolButton = TheGadgets.object_palette.TextToolButton;
inline gui::PictureButton*& MagnetVToolButton = TheGadgets.object_palette.MagnetVToolButton;
inline gui::PictureButton*& MagnetHToolButton = TheGadgets.object_palette.MagnetHToolButton;
inline gui::PictureButton*& TableToolButton = TheGadgets.object_palette.TableToolButton;
inline gui::PictureButton*& LineToolButton = TheGadgets.object_palette.LineToolButton;
inline gui::PictureButton*& RectangleToolButton = TheGadgets.object_palette.RectangleToolButton;
inline gui::PictureButton*& CircleToolButton = TheGadgets.object_palette.CircleToolButton;
inline gui::PictureButton*& PolylineToolButton = TheGadgets.object_palette.PolylineToolButton;
inline gui::PictureButton*& CustomShapeToolButton = TheGadgets.object_palette.CustomShapeToolButton;
inline gui::PictureButton*& EllipseToolButton = TheGadgets.object_palette.EllipseToolButton;
inline gui::PictureButton*& SvgToolButton = TheGadgets.object_palette.SvgToolButton;
inline gui::Window*& ToolsWindow = TheGadgets.tools.ToolsWindow;
inline gui::PictureButton*& ChangePictureButton = TheGadgets.tools.ChangePictureButton;
inline gui::PictureButton*& AttributeButton = TheGadgets.tools.AttributeButton;
inline gui::PictureButton*& DeleteButton = TheGadgets.tools.DeleteButton;
inline gui::PictureButton*& MoveToPageButton = TheGadgets.tools.MoveToPageButton;
inline gui::PictureButton*& ColourButton = TheGadgets.tools.ColourButton;
inline gui::PictureButton*& DuplicateButton = TheGadgets.tools.DuplicateButton;
inline gui::PictureButton*& LineStyleButton = TheGadgets.tools.LineStyleButton;
inline gui::PictureButton*& EditTextButton = TheGadgets.tools.EditTextButton;
inline gui::AboutWindow*& AboutWindow = TheGadgets.output.AboutWindow;
inline gui::Window*& ExportWindow = TheGadgets.output.ExportWindow;
inline gui::Cycle*& ExportFormatCycle = TheGadgets.output.ExportFormatCycle;
inline gui::Slider*& ExportFromSlider = TheGadgets.output.ExportFromSlider;
inline gui::Slider*& ExportToSlider = TheGadgets.output.ExportToSlider;
inline gui::Gauge*& ExportGauge = TheGadgets.output.ExportGauge;
inline gui::Button*& ExportStartButton = TheGadgets.output.ExportStartButton;
inline gui::Window*& PrintWindow = TheGadgets.output.PrintWindow;
inline gui::StringGadget*& PrintDestinationString = TheGadgets.output.PrintDestinationString;
inline gui::Slider*& PrintFromSlider = TheGadgets.output.PrintFromSlider;
inline gui::Slider*& PrintToSlider = TheGadgets.output.PrintToSlider;
inline gui::Gauge*& PrintGauge = TheGadgets.output.PrintGauge;
inline gui::Button*& PrintStartButton = TheGadgets.output.PrintStartButton;
inline gui::Window*& SizeWindow = TheGadgets.size.SizeWindow;
inline gui::PictureButton*& PaperA1Button = TheGadgets.size.PaperA1Button;
inline gui::PictureButton*& PaperA2Button = TheGadgets.size.PaperA2Button;
inline gui::PictureButton*& PaperA3Button = TheGadgets.size.PaperA3Button;
inline gui::PictureButton*& PaperA4Button = TheGadgets.size.PaperA4Button;
inline gui::PictureButton*& PaperA5Button = TheGadgets.size.PaperA5Button;
inline gui::PictureButton*& PaperA6Button = TheGadgets.size.PaperA6Button;
inline gui::PictureButton*& PaperA1LandscapeButton = TheGadgets.size.PaperA1LandscapeButton;
inline gui::PictureButton*& PaperA2LandscapeButton = TheGadgets.size.PaperA2LandscapeButton;
inline gui::PictureButton*& PaperA3LandscapeButton = TheGadgets.size.PaperA3LandscapeButton;
inline gui::PictureButton*& PaperA4LandscapeButton = TheGadgets.size.PaperA4LandscapeButton;
inline gui::PictureButton*& PaperA5LandscapeButton = TheGadgets.size.PaperA5LandscapeButton;
inline gui::PictureButton*& PaperA6LandscapeButton = TheGadgets.size.PaperA6LandscapeButton;
inline gui::PictureButton*& Screen320Button = TheGadgets.size.Screen320Button;
inline gui::PictureButton*& Screen640Button = TheGadgets.size.Screen640Button;
inline gui::PictureButton*& Screen800Button = TheGadgets.size.Screen800Button;
inline gui::PictureButton*& Screen1024Button = TheGadgets.size.Screen1024Button;
inline gui::PictureButton*& Screen1280Button = TheGadgets.size.Screen1280Button;
inline gui::StringGadget*& PageWidthString = TheGadgets.size.PageWidthString;
inline gui::StringGadget*& PageHeightString = TheGadgets.size.PageHeightString;
inline gui::Checkmark*& LandscapeCheckmark = TheGadgets.size.LandscapeCheckmark;
inline gui::Window*& PolylineWindow = TheGadgets.polyline.PolylineWindow;
inline gui::Cycle*& PolygonCloseCycle = TheGadgets.polyline.PolygonCloseCycle;
inline gui::Cycle*& PolylinePathCycle = TheGadgets.polyline.PolylinePathCycle;
inline gui::Button*& CreatePolylineButton = TheGadgets.polyline.CreatePolylineButton;
inline gui::Window*& ShapeChooserWindow = TheGadgets.shapes.ShapeChooserWindow;
inline gui::PictureButton*& ShapeStar4Button = TheGadgets.shapes.ShapeStar4Button;
inline gui::PictureButton*& ShapeStar5Button = TheGadgets.shapes.ShapeStar5Button;
inline gui::PictureButton*& ShapeStar6Button = TheGadgets.shapes.ShapeStar6Button;
inline gui::PictureButton*& ShapeStar8Button = TheGadgets.shapes.ShapeStar8Button;
inline gui::PictureButton*& ShapePentagonButton = TheGadgets.shapes.ShapePentagonButton;
inline gui::PictureButton*& ShapeHexagonButton = TheGadgets.shapes.ShapeHexagonButton;
inline gui::PictureButton*& ShapeOctagonButton = TheGadgets.shapes.ShapeOctagonButton;
inline gui::PictureButton*& ShapeRightTriangleButton = TheGadgets.shapes.ShapeRightTriangleButton;
inline gui::PictureButton*& ShapeIsoscelesTriangleButton = TheGadgets.shapes.ShapeIsoscelesTriangleButton;
inline gui::PictureButton*& ShapeCrossButton = TheGadgets.shapes.ShapeCrossButton;
inline gui::PictureButton*& ShapeCalloutButton = TheGadgets.shapes.ShapeCalloutButton;
inline gui::PictureButton*& ShapeLeftArrowButton = TheGadgets.shapes.ShapeLeftArrowButton;
inline gui::PictureButton*& ShapeUpArrowButton = TheGadgets.shapes.ShapeUpArrowButton;
inline gui::PictureButton*& ShapeLeftRightArrowButton = TheGadgets.shapes.ShapeLeftRightArrowButton;
inline gui::PictureButton*& ShapeHeartButton = TheGadgets.shapes.ShapeHeartButton;
inline gui::Window*& MetaWindow = TheGadgets.info.MetaWindow;
inline gui::StringGadget*& MetaCreationDateString = TheGadgets.info.MetaCreationDateString;
inline gui::StringGadget*& MetaTitleString = TheGadgets.info.MetaTitleString;
inline gui::StringGadget*& MetaSubjectString = TheGadgets.info.MetaSubjectString;
inline gui::StringGadget*& MetaDescriptionString = TheGadgets.info.MetaDescriptionString;
inline gui::StringGadget*& MetaEditingCyclesString = TheGadgets.info.MetaEditingCyclesString;
inline gui::Window*& MoveToPageWindow = TheGadgets.info.MoveToPageWindow;
inline gui::StringGadget*& MoveToPageString = TheGadgets.info.MoveToPageString;
inline gui::Window*& ProgressWindow = TheGadgets.info.ProgressWindow;
inline gui::Gauge*& ProgressGauge = TheGadgets.info.ProgressGauge;
inline gui::Window*& SettingsWindow = TheGadgets.settings.SettingsWindow;
inline gui::Checkmark*& ConfirmDeleteCheckmark = TheGadgets.settings.ConfirmDeleteCheckmark;
inline gui::Checkmark*& ConfirmQuitCheckmark = TheGadgets.settings.ConfirmQuitCheckmark;
inline gui::Cycle*& PicturesPerPageCycle = TheGadgets.settings.PicturesPerPageCycle;
inline gui::Checkmark*& RulerCheckmark = TheGadgets.settings.RulerCheckmark;
inline gui::Cycle*& UnitCycle = TheGadgets.settings.UnitCycle;
inline gui::Checkmark*& DoubleBufferCheckmark = TheGadgets.settings.DoubleBufferCheckmark;
inline gui::Cycle*& ColourAssignmentCycle = TheGadgets.settings.ColourAssignmentCycle;
inline gui::Checkmark*& AutoCloseCheckmark = TheGadgets.settings.AutoCloseCheckmark;
inline gui::Checkmark*& AutoOpenCheckmark = TheGadgets.settings.AutoOpenCheckmark;
inline gui::Checkmark*& BubblesCheckmark = TheGadgets.settings.BubblesCheckmark;
inline gui::StringGadget*& LhaPathString = TheGadgets.settings.LhaPathString;
inline gui::StringGadget*& UnpackerPathString = TheGadgets.settings.UnpackerPathString;
inline gui::StringGadget*& AntiwordPathString = TheGadgets.settings.AntiwordPathString;
inline gui::StringGadget*& Svg2pngPathString = TheGadgets.settings.Svg2pngPathString;
inline gui::StringGadget*& PicturesPathString = TheGadgets.settings.PicturesPathString;
inline gui::StringGadget*& PatternPathString = TheGadgets.settings.PatternPathString;
inline gui::StringGadget*& ProjectPathString = TheGadgets.settings.ProjectPathString;
inline gui::StringGadget*& SvgPathString = TheGadgets.settings.SvgPathString;
inline gui::Button*& SettingsSaveButton = TheGadgets.settings.SettingsSaveButton;
inline gui::Button*& SettingsUseButton = TheGadgets.settings.SettingsUseButton;
inline gui::Button*& SettingsCancelButton = TheGadgets.settings.SettingsCancelButton;
inline gui::Window*& FontBufferWindow = TheGadgets.text.FontBufferWindow;
inline gui::Gauge*& FontBufferGauge = TheGadgets.text.FontBufferGauge;
inline gui::Window*& TableWindow = TheGadgets.text.TableWindow;
inline gui::StringGadget*& TableRowsString = TheGadgets.text.TableRowsString;
inline gui::StringGadget*& TableColumnsString = TheGadgets.text.TableColumnsString;
inline gui::StringGadget*& TableWidthString = TheGadgets.text.TableWidthString;
inline gui::StringGadget*& TableFontSizeString = TheGadgets.text.TableFontSizeString;
inline gui::Button*& CreateTableButton = TheGadgets.text.CreateTableButton;
inline gui::Window*& TextEditorWindow = TheGadgets.text.TextEditorWindow;
inline gui::TextEditor*& TextEditorGadget = TheGadgets.text.TextEditorGadget;
inline gui::Cycle*& FontCycle = TheGadgets.text.FontCycle;
inline gui::Cycle*& FontSlantCycle = TheGadgets.text.FontSlantCycle;
inline gui::Cycle*& FontWeightCycle = TheGadgets.text.FontWeightCycle;
inline gui::Cycle*& QuoteStyleCycle = TheGadgets.text.QuoteStyleCycle;
inline gui::Cycle*& TextAlignCycle = TheGadgets.text.TextAlignCycle;
inline gui::Cycle*& UnderlineCycle = TheGadgets.text.UnderlineCycle;
inline gui::Slider*& FontSizeSlider = TheGadgets.text.FontSizeSlider;
inline gui::Cycle*& BulletStyleCycle = TheGadgets.text.BulletStyleCycle;
inline gui::Cycle*& TextValignCycle = TheGadgets.text.TextValignCycle;
inline gui::Window*& AttributeWindow = TheGadgets.attribute.AttributeWindow;
inline gui::PopObject*& ObjectListPopup = TheGadgets.attribute.ObjectListPopup;
inline gui::Listview*& ObjectListview = TheGadgets.attribute.ObjectListview;
inline gui::List*& ObjectList = TheGadgets.attribute.ObjectList;
inline gui::Register*& AttributeRegister = TheGadgets.attribute.AttributeRegister;
inline gui::StringGadget*& ObjectXString = TheGadgets.attribute.info.ObjectXString;
inline gui::StringGadget*& ObjectYString = TheGadgets.attribute.info.ObjectYString;
inline gui::StringGadget*& ObjectWidthString = TheGadgets.attribute.info.ObjectWidthString;
inline gui::StringGadget*& ObjectHeightString = TheGadgets.attribute.info.ObjectHeightString;
inline gui::StringGadget*& ObjectAngleString = TheGadgets.attribute.info.ObjectAngleString;
inline gui::StringGadget*& LineWidthString = TheGadgets.attribute.info.LineWidthString;
inline gui::StringGadget*& CornerRadiusString = TheGadgets.attribute.info.CornerRadiusString;
inline gui::Slider*& ObjectXSlider = TheGadgets.attribute.transformation.ObjectXSlider;
inline gui::Slider*& ObjectYSlider = TheGadgets.attribute.transformation.ObjectYSlider;
inline gui::Slider*& ScaleSlider = TheGadgets.attribute.transformation.ScaleSlider;
inline gui::Slider*& AngleSlider = TheGadgets.attribute.transformation.AngleSlider;
inline gui::Button*& RotateMinus45Button = TheGadgets.attribute.transformation.RotateMinus45Button;
inline gui::Button*& RotatePlus45Button = TheGadgets.attribute.transformation.RotatePlus45Button;
inline gui::Checkmark*& AllPagesCheckmark = TheGadgets.attribute.transformation.AllPagesCheckmark;
inline gui::Checkmark*& LockedCheckmark = TheGadgets.attribute.transformation.LockedCheckmark;
inline gui::Slider*& LineWidthSlider = TheGadgets.attribute.linestyle.LineWidthSlider;
inline gui::Slider*& CornerRadiusSlider = TheGadgets.attribute.linestyle.CornerRadiusSlider;
inline gui::ScrollGroup*& LinestyleScrollgroup = TheGadgets.attribute.linestyle.LinestyleScrollgroup;
inline gui::Group*& LinestyleGroup = TheGadgets.attribute.linestyle.LinestyleGroup;
inline gui::PictureButton*& StartMarkerNoneButton = TheGadgets.attribute.linestyle.StartMarkerNoneButton;
inline gui::PictureButton*& StartMarkerCircleButton = TheGadgets.attribute.linestyle.StartMarkerCircleButton;
inline gui::PictureButton*& StartMarkerSquareButton = TheGadgets.attribute.linestyle.StartMarkerSquareButton;
inline gui::PictureButton*& StartMarkerArrowButton = TheGadgets.attribute.linestyle.StartMarkerArrowButton;
inline gui::PictureButton*& StartMarkerDimensionButton = TheGadgets.attribute.linestyle.StartMarkerDimensionButton;
inline gui::PictureButton*& StartMarkerDimensionArrowButton = TheGadgets.attribute.linestyle.StartMarkerDimensionArrowButton;
inline gui::PictureButton*& DashStyle0Button = TheGadgets.attribute.linestyle.DashStyle0Button;
inline gui::PictureButton*& DashStyle1Button = TheGadgets.attribute.linestyle.DashStyle1Button;
inline gui::PictureButton*& DashStyle2Button = TheGadgets.attribute.linestyle.DashStyle2Button;
inline gui::PictureButton*& DashStyle3Button = TheGadgets.attribute.linestyle.DashStyle3Button;
inline gui::PictureButton*& DashStyle4Button = TheGadgets.attribute.linestyle.DashStyle4Button;
inline gui::PictureButton*& DashStyle5Button = TheGadgets.attribute.linestyle.DashStyle5Button;
inline gui::PictureButton*& DashStyle6Button = TheGadgets.attribute.linestyle.DashStyle6Button;
inline gui::PictureButton*& EndMarkerNoneButton = TheGadgets.attribute.linestyle.EndMarkerNoneButton;
inline gui::PictureButton*& EndMarkerCircleButton = TheGadgets.attribute.linestyle.EndMarkerCircleButton;
inline gui::PictureButton*& EndMarkerSquareButton = TheGadgets.attribute.linestyle.EndMarkerSquareButton;
inline gui::PictureButton*& EndMarkerArrowButton = TheGadgets.attribute.linestyle.EndMarkerArrowButton;
inline gui::PictureButton*& EndMarkerDimensionButton = TheGadgets.attribute.linestyle.EndMarkerDimensionButton;
inline gui::PictureButton*& EndMarkerDimensionArrowButton = TheGadgets.attribute.linestyle.EndMarkerDimensionArrowButton;
inline gui::Register*& ColourRegister = TheGadgets.attribute.colour.ColourRegister;
inline gui::Cycle*& FillKindCycle = TheGadgets.attribute.colour.FillKindCycle;
inline gui::ScrollGroup*& FillingScrollgroup = TheGadgets.attribute.colour.FillingScrollgroup;
inline gui::Group*& FillColour1Group = TheGadgets.attribute.colour.FillColour1Group;
inline gui::Slider*& FillOpacitySlider = TheGadgets.attribute.colour.FillOpacitySlider;
inline gui::ColourAdjust*& FillColourAdjust = TheGadgets.attribute.colour.FillColourAdjust;
inline gui::Group*& FillColour2Group = TheGadgets.attribute.colour.FillColour2Group;
inline gui::Slider*& Colour2OpacitySlider = TheGadgets.attribute.colour.Colour2OpacitySlider;
inline gui::ColourAdjust*& Colour2Adjust = TheGadgets.attribute.colour.Colour2Adjust;
inline gui::Slider*& GradientAngleSlider = TheGadgets.attribute.colour.GradientAngleSlider;
inline gui::Group*& FillPatternGroup = TheGadgets.attribute.colour.FillPatternGroup;
inline gui::Checkmark*& RepeatCheckmark = TheGadgets.attribute.colour.RepeatCheckmark;
inline gui::PopFile*& FillPatternPopasl = TheGadgets.attribute.colour.FillPatternPopasl;
inline gui::StringGadget*& FillPatternString = TheGadgets.attribute.colour.FillPatternString;
inline gui::Cycle*& PictureEffectCycle = TheGadgets.attribute.colour.PictureEffectCycle;
inline gui::Slider*& PictureEffectSlider = TheGadgets.attribute.colour.PictureEffectSlider;
inline gui::Cycle*& LineColourModeCycle = TheGadgets.attribute.colour.LineColourModeCycle;
inline gui::ScrollGroup*& LineScrollgroup = TheGadgets.attribute.colour.LineScrollgroup;
inline gui::Group*& LineColour1Group = TheGadgets.attribute.colour.LineColour1Group;
inline gui::Slider*& LineOpacitySlider = TheGadgets.attribute.colour.LineOpacitySlider;
inline gui::ColourAdjust*& LineColourAdjust = TheGadgets.attribute.colour.LineColourAdjust;
inline gui::Group*& LineColour2Group = TheGadgets.attribute.colour.LineColour2Group;
inline gui::Slider*& LineColour2OpacitySlider = TheGadgets.attribute.colour.LineColour2OpacitySlider;
inline gui::ColourAdjust*& LineColour2Adjust = TheGadgets.attribute.colour.LineColour2Adjust;
inline gui::Group*& LinePatternGroup = TheGadgets.attribute.colour.LinePatternGroup;
inline gui::PopFile*& LinePatternPopasl = TheGadgets.attribute.colour.LinePatternPopasl;
inline gui::StringGadget*& LinePatternString = TheGadgets.attribute.colour.LinePatternString;
inline gui::Cycle*& TextColourModeCycle = TheGadgets.attribute.colour.TextColourModeCycle;
inline gui::ScrollGroup*& FontScrollgroup = TheGadgets.attribute.colour.FontScrollgroup;
inline gui::Group*& TextColour1Group = TheGadgets.attribute.colour.TextColour1Group;
inline gui::Slider*& TextOpacitySlider = TheGadgets.attribute.colour.TextOpacitySlider;
inline gui::ColourAdjust*& TextColourAdjust = TheGadgets.attribute.colour.TextColourAdjust;
inline gui::Group*& TextColour2Group = TheGadgets.attribute.colour.TextColour2Group;
inline gui::Slider*& TextColour2OpacitySlider = TheGadgets.attribute.colour.TextColour2OpacitySlider;
inline gui::ColourAdjust*& TextColour2Adjust = TheGadgets.attribute.colour.TextColour2Adjust;
inline gui::Group*& TextPatternGroup = TheGadgets.attribute.colour.TextPatternGroup;
inline gui::Slider*& ShearXSlider = TheGadgets.attribute.matrix.ShearXSlider;
inline gui::Slider*& ShearYSlider = TheGadgets.attribute.matrix.ShearYSlider;
inline gui::Slider*& MirrorXSlider = TheGadgets.attribute.matrix.MirrorXSlider;
inline gui::Slider*& MirrorYSlider = TheGadgets.attribute.matrix.MirrorYSlider;
inline int& AttributeWindowOpen = TheGadgets.attribute.AttributeWindowOpen;


}  // namespace tivaro
