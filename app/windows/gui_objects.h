/*
 * Each pointer is a C++17 inline variable, so every file that includes this header shares one
 * instance of it, and all of them start null. Code that reads a pointer must run after the build
 * and before App is disposed, or it finds null. The pointers are grouped by the window that holds
 * their gadget. The gadget headers are included so that callers see each pointer's full type. The
 * file ends with two plain values: the open flag of the "Attribute" window and the folder for the
 * pattern requesters.
 */
#pragma once
// The application object and every window and gadget that the program reaches by name. The
// build (app/build_gui.h) sets each pointer once; the objects belong to App and the pointers
// stay valid until App is disposed, when they return to null. Gadgets that are only layout have
// no pointer here.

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

// --- the application and its main window
inline gui::Application* App = nullptr;
inline gui::Window* MainWindow = nullptr;
// Made from MainMenuItems by make_menu_strip and moved into MainWindow with set_menu_strip, so the
// window owns the strip and this pointer only borrows it.
inline gui::MenuStrip* MainMenustrip = nullptr;
// Made from ContextMenuItems and moved into the canvas with set_context_menu, which then owns it.
// Its only item returns the same command as "Attribute" in the main menu's Tools section.
inline gui::MenuStrip* ContextMenu = nullptr;
// Canvas, the drawing area that shows the page, is named in canvas/canvas.h.
inline gui::ScrollGroup* CanvasScrollgroup = nullptr;
// The five buttons of the "Document" frame, top to bottom in this order. Each is made by
// palette_button with its icon slot (4, 2, 1, 3, 7) and is followed by its label.
inline gui::PictureButton* ToolbarExportButton = nullptr;
inline gui::PictureButton* ToolbarPrintButton = nullptr;
inline gui::PictureButton* ToolbarSizeButton = nullptr;
inline gui::PictureButton* ToolbarObjectButton = nullptr;
inline gui::PictureButton* ToolbarToolsButton = nullptr;
// Built with the five fixed entries "M/S", "M/R", "W.", "W/S" and "W/R", with index 0 ("M/S")
// selected.
inline gui::Radio* MouseActionRadio = nullptr;
// A pop-up made of a string gadget with persist ID 1, a pop-up image button and ZoomListview.
// ZoomList is the list inside that listview, framed as an input list.
inline gui::PopObject* ZoomPopup = nullptr;
inline gui::Listview* ZoomListview = nullptr;
inline gui::List* ZoomList = nullptr;
// The page row puts this left-arrow button, PageNumberGadget and PageNextButton side by side, with
// the help texts "Pagenumber - 1", "Pagenumber" and "Pagenumber + 1".
inline gui::ImageButton* PagePreviousButton = nullptr;
inline gui::StringGadget* PageNumberGadget = nullptr;
inline gui::ImageButton* PageNextButton = nullptr;

// --- the "Object" palette
inline gui::Window* ObjectWindow = nullptr;
// The twelve palette buttons are in the same order as the twelve items of the Add menu: picture,
// text, the two magnet lines, table, line, rectangle, circle, polyline, custom shape, ellipse and
// SVG.
inline gui::PictureButton* PictureToolButton = nullptr;
inline gui::PictureButton* TextToolButton = nullptr;
inline gui::PictureButton* MagnetVToolButton = nullptr;
inline gui::PictureButton* MagnetHToolButton = nullptr;
inline gui::PictureButton* TableToolButton = nullptr;
inline gui::PictureButton* LineToolButton = nullptr;
inline gui::PictureButton* RectangleToolButton = nullptr;
inline gui::PictureButton* CircleToolButton = nullptr;
inline gui::PictureButton* PolylineToolButton = nullptr;
inline gui::PictureButton* CustomShapeToolButton = nullptr;
inline gui::PictureButton* EllipseToolButton = nullptr;
inline gui::PictureButton* SvgToolButton = nullptr;

// --- the tools palette
inline gui::Window* ToolsWindow = nullptr;
inline gui::PictureButton* ChangePictureButton = nullptr;
inline gui::PictureButton* AttributeButton = nullptr;
inline gui::PictureButton* DeleteButton = nullptr;
inline gui::PictureButton* MoveToPageButton = nullptr;
inline gui::PictureButton* ColourButton = nullptr;
inline gui::PictureButton* DuplicateButton = nullptr;
inline gui::PictureButton* LineStyleButton = nullptr;
inline gui::PictureButton* EditTextButton = nullptr;

// The variable has the same name as its type, so inside tivaro the unqualified name AboutWindow
// means this pointer, and the type is reached only as gui::AboutWindow.
inline gui::AboutWindow* AboutWindow = nullptr;

// --- "Export" and print windows
inline gui::Window* ExportWindow = nullptr;
// The Export and Print windows are built alike: two range sliders, a gauge and a start button.
// Export picks a format with a cycle, where Print takes a destination string.
inline gui::Cycle* ExportFormatCycle = nullptr;
inline gui::Slider* ExportFromSlider = nullptr;
inline gui::Slider* ExportToSlider = nullptr;
inline gui::Gauge* ExportGauge = nullptr;
inline gui::Button* ExportStartButton = nullptr;
inline gui::Window* PrintWindow = nullptr;
inline gui::StringGadget* PrintDestinationString = nullptr;
inline gui::Slider* PrintFromSlider = nullptr;
inline gui::Slider* PrintToSlider = nullptr;
inline gui::Gauge* PrintGauge = nullptr;
inline gui::Button* PrintStartButton = nullptr;

// --- "Size" window
inline gui::Window* SizeWindow = nullptr;
// A1 to A6 upright come first, then the same six sizes in landscape. The screen buttons follow in
// rising width.
inline gui::PictureButton* PaperA1Button = nullptr;
inline gui::PictureButton* PaperA2Button = nullptr;
inline gui::PictureButton* PaperA3Button = nullptr;
inline gui::PictureButton* PaperA4Button = nullptr;
inline gui::PictureButton* PaperA5Button = nullptr;
inline gui::PictureButton* PaperA6Button = nullptr;
inline gui::PictureButton* PaperA1LandscapeButton = nullptr;
inline gui::PictureButton* PaperA2LandscapeButton = nullptr;
inline gui::PictureButton* PaperA3LandscapeButton = nullptr;
inline gui::PictureButton* PaperA4LandscapeButton = nullptr;
inline gui::PictureButton* PaperA5LandscapeButton = nullptr;
inline gui::PictureButton* PaperA6LandscapeButton = nullptr;
inline gui::PictureButton* Screen320Button = nullptr;
inline gui::PictureButton* Screen640Button = nullptr;
inline gui::PictureButton* Screen800Button = nullptr;
inline gui::PictureButton* Screen1024Button = nullptr;
inline gui::PictureButton* Screen1280Button = nullptr;
inline gui::StringGadget* PageWidthString = nullptr;
inline gui::StringGadget* PageHeightString = nullptr;
inline gui::Checkmark* LandscapeCheckmark = nullptr;

// --- polyline window and "Customshape" chooser
inline gui::Window* PolylineWindow = nullptr;
inline gui::Cycle* PolygonCloseCycle = nullptr;
inline gui::Cycle* PolylinePathCycle = nullptr;
inline gui::Button* CreatePolylineButton = nullptr;
// The Add menu's custom-shape item (key "0") returns OpenShapeChooser, not an add command, so a
// shape is picked here from the fifteen buttons below.
inline gui::Window* ShapeChooserWindow = nullptr;
inline gui::PictureButton* ShapeStar4Button = nullptr;
inline gui::PictureButton* ShapeStar5Button = nullptr;
inline gui::PictureButton* ShapeStar6Button = nullptr;
inline gui::PictureButton* ShapeStar8Button = nullptr;
inline gui::PictureButton* ShapePentagonButton = nullptr;
inline gui::PictureButton* ShapeHexagonButton = nullptr;
inline gui::PictureButton* ShapeOctagonButton = nullptr;
inline gui::PictureButton* ShapeRightTriangleButton = nullptr;
inline gui::PictureButton* ShapeIsoscelesTriangleButton = nullptr;
inline gui::PictureButton* ShapeCrossButton = nullptr;
inline gui::PictureButton* ShapeCalloutButton = nullptr;
inline gui::PictureButton* ShapeLeftArrowButton = nullptr;
inline gui::PictureButton* ShapeUpArrowButton = nullptr;
inline gui::PictureButton* ShapeLeftRightArrowButton = nullptr;
inline gui::PictureButton* ShapeHeartButton = nullptr;

// --- "Meta", "Move to Page" and "Gauge" windows
inline gui::Window* MetaWindow = nullptr;
// The five meta strings sit in a two-column grid, each to the right of its label ("Creation-Date",
// "Title", "Subject", "Description", "Editing-cyc."). All are built empty.
inline gui::StringGadget* MetaCreationDateString = nullptr;
inline gui::StringGadget* MetaTitleString = nullptr;
inline gui::StringGadget* MetaSubjectString = nullptr;
inline gui::StringGadget* MetaDescriptionString = nullptr;
inline gui::StringGadget* MetaEditingCyclesString = nullptr;
inline gui::Window* MoveToPageWindow = nullptr;
// This string is the default object of MoveToPageWindow. That window has no close, depth or size
// gadget.
inline gui::StringGadget* MoveToPageString = nullptr;
inline gui::Window* ProgressWindow = nullptr;
// Built with 100 and an info text of 39 blanks, so it shows no number. A "Cancel" button below it
// is built hidden.
inline gui::Gauge* ProgressGauge = nullptr;

// --- Settings window
inline gui::Window* SettingsWindow = nullptr;
inline gui::Checkmark* ConfirmDeleteCheckmark = nullptr;
inline gui::Checkmark* ConfirmQuitCheckmark = nullptr;
inline gui::Cycle* PicturesPerPageCycle = nullptr;
inline gui::Checkmark* RulerCheckmark = nullptr;
inline gui::Cycle* UnitCycle = nullptr;
inline gui::Checkmark* DoubleBufferCheckmark = nullptr;
inline gui::Cycle* ColourAssignmentCycle = nullptr;
inline gui::Checkmark* AutoCloseCheckmark = nullptr;
inline gui::Checkmark* AutoOpenCheckmark = nullptr;
inline gui::Checkmark* BubblesCheckmark = nullptr;
inline gui::StringGadget* LhaPathString = nullptr;
inline gui::StringGadget* UnpackerPathString = nullptr;
inline gui::StringGadget* AntiwordPathString = nullptr;
inline gui::StringGadget* Svg2pngPathString = nullptr;
inline gui::StringGadget* PicturesPathString = nullptr;
inline gui::StringGadget* PatternPathString = nullptr;
inline gui::StringGadget* ProjectPathString = nullptr;
inline gui::StringGadget* SvgPathString = nullptr;
inline gui::Button* SettingsSaveButton = nullptr;
inline gui::Button* SettingsUseButton = nullptr;
inline gui::Button* SettingsCancelButton = nullptr;

// --- "Create fontbuffer...", "Tabel..." and "Texteditor" windows
inline gui::Window* FontBufferWindow = nullptr;
// Built with 100 and no info text, below a centred wait label.
inline gui::Gauge* FontBufferGauge = nullptr;
inline gui::Window* TableWindow = nullptr;
inline gui::StringGadget* TableRowsString = nullptr;
inline gui::StringGadget* TableColumnsString = nullptr;
inline gui::StringGadget* TableWidthString = nullptr;
inline gui::StringGadget* TableFontSizeString = nullptr;
inline gui::Button* CreateTableButton = nullptr;
inline gui::Window* TextEditorWindow = nullptr;
inline gui::TextEditor* TextEditorGadget = nullptr;
inline gui::Cycle* FontCycle = nullptr;
inline gui::Cycle* FontSlantCycle = nullptr;
inline gui::Cycle* FontWeightCycle = nullptr;
inline gui::Cycle* QuoteStyleCycle = nullptr;
inline gui::Cycle* TextAlignCycle = nullptr;
inline gui::Cycle* UnderlineCycle = nullptr;
inline gui::Slider* FontSizeSlider = nullptr;
inline gui::Cycle* BulletStyleCycle = nullptr;
inline gui::Cycle* TextValignCycle = nullptr;

// --- "Attribute" window
inline gui::Window* AttributeWindow = nullptr;
inline gui::PopObject* ObjectListPopup = nullptr;
inline gui::Listview* ObjectListview = nullptr;
inline gui::List* ObjectList = nullptr;
inline gui::Register* AttributeRegister = nullptr;
// Info page.
inline gui::StringGadget* ObjectXString = nullptr;
inline gui::StringGadget* ObjectYString = nullptr;
inline gui::StringGadget* ObjectWidthString = nullptr;
inline gui::StringGadget* ObjectHeightString = nullptr;
inline gui::StringGadget* ObjectAngleString = nullptr;
inline gui::StringGadget* LineWidthString = nullptr;
inline gui::StringGadget* CornerRadiusString = nullptr;
// Transformation page.
inline gui::Slider* ObjectXSlider = nullptr;
inline gui::Slider* ObjectYSlider = nullptr;
inline gui::Slider* ScaleSlider = nullptr;
inline gui::Slider* AngleSlider = nullptr;
inline gui::Button* RotateMinus45Button = nullptr;
inline gui::Button* RotatePlus45Button = nullptr;
inline gui::Checkmark* AllPagesCheckmark = nullptr;
inline gui::Checkmark* LockedCheckmark = nullptr;
// Linestyle page.
inline gui::Slider* LineWidthSlider = nullptr;
inline gui::Slider* CornerRadiusSlider = nullptr;
// Holds a virtual group whose only child is LinestyleGroup, the frame of the three button columns:
// start markers, dash styles and end markers.
inline gui::ScrollGroup* LinestyleScrollgroup = nullptr;
inline gui::Group* LinestyleGroup = nullptr;
// Six start-marker buttons in the order of the values they set, None first. The end-marker column
// has the same six kinds in the same order, but the two columns share only the None icon slot, 68.
inline gui::PictureButton* StartMarkerNoneButton = nullptr;
inline gui::PictureButton* StartMarkerCircleButton = nullptr;
inline gui::PictureButton* StartMarkerSquareButton = nullptr;
inline gui::PictureButton* StartMarkerArrowButton = nullptr;
inline gui::PictureButton* StartMarkerDimensionButton = nullptr;
inline gui::PictureButton* StartMarkerDimensionArrowButton = nullptr;
// DashStyle0 to DashStyle6 are in value order, while their icon slots run 71, 73, 76, 77, 74, 75,
// 72.
inline gui::PictureButton* DashStyle0Button = nullptr;
inline gui::PictureButton* DashStyle1Button = nullptr;
inline gui::PictureButton* DashStyle2Button = nullptr;
inline gui::PictureButton* DashStyle3Button = nullptr;
inline gui::PictureButton* DashStyle4Button = nullptr;
inline gui::PictureButton* DashStyle5Button = nullptr;
inline gui::PictureButton* DashStyle6Button = nullptr;
inline gui::PictureButton* EndMarkerNoneButton = nullptr;
inline gui::PictureButton* EndMarkerCircleButton = nullptr;
inline gui::PictureButton* EndMarkerSquareButton = nullptr;
inline gui::PictureButton* EndMarkerArrowButton = nullptr;
inline gui::PictureButton* EndMarkerDimensionButton = nullptr;
inline gui::PictureButton* EndMarkerDimensionArrowButton = nullptr;
// Color assignment page.
inline gui::Register* ColourRegister = nullptr;
inline gui::Cycle* FillKindCycle = nullptr;
inline gui::ScrollGroup* FillingScrollgroup = nullptr;
inline gui::Group* FillColour1Group = nullptr;
inline gui::Slider* FillOpacitySlider = nullptr;
inline gui::ColourAdjust* FillColourAdjust = nullptr;
inline gui::Group* FillColour2Group = nullptr;
inline gui::Slider* Colour2OpacitySlider = nullptr;
inline gui::ColourAdjust* Colour2Adjust = nullptr;
inline gui::Slider* GradientAngleSlider = nullptr;
inline gui::Group* FillPatternGroup = nullptr;
inline gui::Checkmark* RepeatCheckmark = nullptr;
inline gui::PopFile* FillPatternPopasl = nullptr;
inline gui::StringGadget* FillPatternString = nullptr;
inline gui::Cycle* PictureEffectCycle = nullptr;
inline gui::Slider* PictureEffectSlider = nullptr;
inline gui::Cycle* LineColourModeCycle = nullptr;
inline gui::ScrollGroup* LineScrollgroup = nullptr;
inline gui::Group* LineColour1Group = nullptr;
inline gui::Slider* LineOpacitySlider = nullptr;
inline gui::ColourAdjust* LineColourAdjust = nullptr;
inline gui::Group* LineColour2Group = nullptr;
inline gui::Slider* LineColour2OpacitySlider = nullptr;
inline gui::ColourAdjust* LineColour2Adjust = nullptr;
inline gui::Group* LinePatternGroup = nullptr;
inline gui::PopFile* LinePatternPopasl = nullptr;
inline gui::StringGadget* LinePatternString = nullptr;
inline gui::Cycle* TextColourModeCycle = nullptr;
inline gui::ScrollGroup* FontScrollgroup = nullptr;
inline gui::Group* TextColour1Group = nullptr;
inline gui::Slider* TextOpacitySlider = nullptr;
inline gui::ColourAdjust* TextColourAdjust = nullptr;
inline gui::Group* TextColour2Group = nullptr;
inline gui::Slider* TextColour2OpacitySlider = nullptr;
inline gui::ColourAdjust* TextColour2Adjust = nullptr;
inline gui::Group* TextPatternGroup = nullptr;
// Matrix page.
inline gui::Slider* ShearXSlider = nullptr;
inline gui::Slider* ShearYSlider = nullptr;
inline gui::Slider* MirrorXSlider = nullptr;
inline gui::Slider* MirrorYSlider = nullptr;

// 1 while the "Attribute" window is open (set when "Attribute..." opens it, cleared when it
// closes); only then are the object list and the geometry gadgets kept up to date.
inline int AttributeWindowOpen = 0;

// The folder the two pattern file fields open their requesters in. Empty during the build;
// start-up writes the program directory followed by "/Pattern" into it. Read each time a
// requester opens.
inline std::string PatternFolder;

}  // namespace tivaro
