/*
 * Binds gadget events to command IDs through one table, NotificationTable, and wires it into the
 * toolkit. Each entry names a function that finds a gadget in Gadgets, an event kind, and the
 * command to report. watched turns the event kind into the attribute and trigger the toolkit
 * notifies on. install_notifications walks the table once the gadgets exist, skipping entries
 * whose gadget is null. It then adds two direct callbacks that report no ID: the progress cancel
 * button and files dropped on the main window. return_id_of answers the reverse question for a
 * gadget and event, from the same table.
 */
#include "app/commands/notifications.h"

#include <array>
#include <utility>

#include "app/commands/open_file.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

// The gadget a member of a window's struct names, read when the table is installed.
template <auto Member>
gui::Object* at(const Gadgets& g)
{
    // Giving each member pointer its own instantiation makes these finders share the signature of
    // canvas and zoom_string, so the table's source field holds either kind. gadget_at<Member>
    // picks the member out of the right window's struct.
    return gadget_at<Member>(g);
}

gui::Object* canvas(const Gadgets& g)
{
    // The canvas is reached directly through g.main; its entry fires on a context-menu choice.
    return g.main.Canvas;
}

// The strings inside the two pop-up lists: typing in them is what the pop-ups report.
gui::Object* zoom_string(const Gadgets& g)
{
    // The pop-up may not exist. A null result makes install_notifications skip the entry, and
    // return_id_of can never match it.
    return g.main.ZoomPopup ? &g.main.ZoomPopup->string() : nullptr;
}

gui::Object* object_list_string(const Gadgets& g)
{
    // Same rule as zoom_string, for the attribute window's object list.
    return g.attribute.ObjectListPopup ? &g.attribute.ObjectListPopup->string() : nullptr;
}

using E = GadgetEvent;

// A gadget may appear with several events. AllPagesCheckmark fires AllPagesOn when Selected
// becomes 1 and AllPagesOff when it becomes 0. Several gadgets may also share one command:
// OpenAttributeWindow comes from the Tools palette button and the canvas context menu, and both
// page-size strings apply the size. return_id_of takes the first entry matching both gadget and
// event, so each gadget and event pair appears once. The shape chooser's entries follow the order
// of the shape kinds.
const auto NotificationTable = std::to_array<Notification>({
    // Main window.
    {at<&MainWindowGadgets::MainWindow>, E::Close, CommandId::Quit},
    {at<&MainWindowGadgets::ToolbarExportButton>, E::Released, CommandId::OpenExportWindow},
    {at<&MainWindowGadgets::ToolbarPrintButton>, E::Released, CommandId::OpenPrintWindow},
    {at<&MainWindowGadgets::ToolbarSizeButton>, E::Released, CommandId::OpenSizeWindow},
    {at<&MainWindowGadgets::ToolbarObjectButton>, E::Released, CommandId::OpenObjectWindow},
    {at<&MainWindowGadgets::ToolbarToolsButton>, E::Released, CommandId::OpenToolsWindow},
    {at<&MainWindowGadgets::MouseActionRadio>, E::Radio, CommandId::ChooseMouseAction},
    {zoom_string, E::Text, CommandId::TypeZoom},
    {at<&MainWindowGadgets::ZoomListview>, E::DoubleClick, CommandId::CloseZoomList},
    {at<&MainWindowGadgets::PagePreviousButton>, E::Released, CommandId::PreviousPage},
    {at<&MainWindowGadgets::PageNumberGadget>, E::Return, CommandId::GoToTypedPage},
    {at<&MainWindowGadgets::PageNextButton>, E::Released, CommandId::NextPage},
    {canvas, E::ContextMenuChoice, CommandId::OpenAttributeWindow},

    // "Object" palette.
    {at<&ObjectPaletteGadgets::ObjectWindow>, E::Close, CommandId::CloseObjectWindow},
    {at<&ObjectPaletteGadgets::PictureToolButton>, E::Released, CommandId::InsertPictures},
    {at<&ObjectPaletteGadgets::TableToolButton>, E::Released, CommandId::OpenTableWindow},
    {at<&ObjectPaletteGadgets::TextToolButton>, E::Released, CommandId::AddText},
    {at<&ObjectPaletteGadgets::MagnetVToolButton>, E::Released, CommandId::AddVerticalMagnetLine},
    {at<&ObjectPaletteGadgets::MagnetHToolButton>, E::Released, CommandId::AddHorizontalMagnetLine},
    {at<&ObjectPaletteGadgets::LineToolButton>, E::Released, CommandId::AddLine},
    {at<&ObjectPaletteGadgets::RectangleToolButton>, E::Released, CommandId::AddRectangle},
    {at<&ObjectPaletteGadgets::CircleToolButton>, E::Released, CommandId::AddCircle},
    {at<&ObjectPaletteGadgets::PolylineToolButton>, E::Released, CommandId::AddPolyline},
    {at<&ObjectPaletteGadgets::CustomShapeToolButton>, E::Released, CommandId::OpenShapeChooser},
    {at<&ObjectPaletteGadgets::EllipseToolButton>, E::Released, CommandId::AddEllipse},
    {at<&ObjectPaletteGadgets::SvgToolButton>, E::Released, CommandId::LoadSvg},

    // Tools palette.
    {at<&ToolsPaletteGadgets::ToolsWindow>, E::Close, CommandId::CloseToolsWindow},
    {at<&ToolsPaletteGadgets::ChangePictureButton>, E::Released, CommandId::ChangePicture},
    {at<&ToolsPaletteGadgets::AttributeButton>, E::Released, CommandId::OpenAttributeWindow},
    {at<&ToolsPaletteGadgets::DeleteButton>, E::Released, CommandId::DeleteSelected},
    {at<&ToolsPaletteGadgets::MoveToPageButton>, E::Released, CommandId::OpenMoveToPage},
    {at<&ToolsPaletteGadgets::ColourButton>, E::Released, CommandId::OpenColourAssignment},
    {at<&ToolsPaletteGadgets::DuplicateButton>, E::Released, CommandId::DuplicateSelected},
    {at<&ToolsPaletteGadgets::LineStyleButton>, E::Released, CommandId::OpenLinestylePage},
    {at<&ToolsPaletteGadgets::EditTextButton>, E::Released, CommandId::OpenTextEditor},

    // About box, "Export" and print windows.
    {at<&OutputWindowGadgets::AboutWindow>, E::Close, CommandId::CloseAboutWindow},
    {at<&OutputWindowGadgets::ExportWindow>, E::Close, CommandId::CloseExportWindow},
    {at<&OutputWindowGadgets::ExportStartButton>, E::Released, CommandId::ExportPages},
    {at<&OutputWindowGadgets::ExportFromSlider>, E::Slider, CommandId::SlideExportFrom},
    {at<&OutputWindowGadgets::PrintWindow>, E::Close, CommandId::ClosePrintWindow},
    {at<&OutputWindowGadgets::PrintStartButton>, E::Released, CommandId::PrintPages},
    {at<&OutputWindowGadgets::PrintFromSlider>, E::Slider, CommandId::SlidePrintFrom},

    // "Size" window.
    {at<&SizeWindowGadgets::SizeWindow>, E::Close, CommandId::CloseSizeWindow},
    {at<&SizeWindowGadgets::PaperA1Button>, E::Pressed, CommandId::PageA1},
    {at<&SizeWindowGadgets::PaperA2Button>, E::Pressed, CommandId::PageA2},
    {at<&SizeWindowGadgets::PaperA3Button>, E::Pressed, CommandId::PageA3},
    {at<&SizeWindowGadgets::PaperA4Button>, E::Pressed, CommandId::PageA4},
    {at<&SizeWindowGadgets::PaperA5Button>, E::Pressed, CommandId::PageA5},
    {at<&SizeWindowGadgets::PaperA6Button>, E::Pressed, CommandId::PageA6},
    {at<&SizeWindowGadgets::PaperA1LandscapeButton>, E::Pressed, CommandId::PageA1Landscape},
    {at<&SizeWindowGadgets::PaperA2LandscapeButton>, E::Pressed, CommandId::PageA2Landscape},
    {at<&SizeWindowGadgets::PaperA3LandscapeButton>, E::Pressed, CommandId::PageA3Landscape},
    {at<&SizeWindowGadgets::PaperA4LandscapeButton>, E::Pressed, CommandId::PageA4Landscape},
    {at<&SizeWindowGadgets::PaperA5LandscapeButton>, E::Pressed, CommandId::PageA5Landscape},
    {at<&SizeWindowGadgets::PaperA6LandscapeButton>, E::Pressed, CommandId::PageA6Landscape},
    {at<&SizeWindowGadgets::Screen320Button>, E::Pressed, CommandId::PageScreen320},
    {at<&SizeWindowGadgets::Screen640Button>, E::Pressed, CommandId::PageScreen640},
    {at<&SizeWindowGadgets::Screen800Button>, E::Pressed, CommandId::PageScreen800},
    {at<&SizeWindowGadgets::Screen1024Button>, E::Pressed, CommandId::PageScreen1024},
    {at<&SizeWindowGadgets::Screen1280Button>, E::Pressed, CommandId::PageScreen1280},
    {at<&SizeWindowGadgets::PageWidthString>, E::Return, CommandId::EnterPageWidth},
    {at<&SizeWindowGadgets::PageHeightString>, E::Return, CommandId::EnterPageHeight},

    // Polyline window.
    {at<&PolylineWindowGadgets::PolylineWindow>, E::Close, CommandId::CancelPolylineEntry},
    {at<&PolylineWindowGadgets::PolylinePathCycle>, E::Cycle, CommandId::ChoosePolylinePath},
    {at<&PolylineWindowGadgets::PolygonCloseCycle>, E::Cycle, CommandId::ChoosePolygonClose},
    {at<&PolylineWindowGadgets::CreatePolylineButton>, E::Released, CommandId::EndPolylineEntry},

    // "Customshape" chooser, in the order of the shape kinds.
    {at<&ShapeChooserGadgets::ShapeChooserWindow>, E::Close, CommandId::CloseShapeChooser},
    {at<&ShapeChooserGadgets::ShapeStar4Button>, E::Pressed, CommandId::AddStar4},
    {at<&ShapeChooserGadgets::ShapeStar5Button>, E::Pressed, CommandId::AddStar5},
    {at<&ShapeChooserGadgets::ShapeStar6Button>, E::Pressed, CommandId::AddStar6},
    {at<&ShapeChooserGadgets::ShapeStar8Button>, E::Pressed, CommandId::AddStar8},
    {at<&ShapeChooserGadgets::ShapePentagonButton>, E::Pressed, CommandId::AddPentagon},
    {at<&ShapeChooserGadgets::ShapeHexagonButton>, E::Pressed, CommandId::AddHexagon},
    {at<&ShapeChooserGadgets::ShapeOctagonButton>, E::Pressed, CommandId::AddOctagon},
    {at<&ShapeChooserGadgets::ShapeRightTriangleButton>, E::Pressed, CommandId::AddRightTriangle},
    {at<&ShapeChooserGadgets::ShapeIsoscelesTriangleButton>, E::Pressed, CommandId::AddIsoscelesTriangle},
    {at<&ShapeChooserGadgets::ShapeCrossButton>, E::Pressed, CommandId::AddCross},
    {at<&ShapeChooserGadgets::ShapeCalloutButton>, E::Pressed, CommandId::AddCallout},
    {at<&ShapeChooserGadgets::ShapeLeftArrowButton>, E::Pressed, CommandId::AddLeftArrow},
    {at<&ShapeChooserGadgets::ShapeUpArrowButton>, E::Pressed, CommandId::AddUpArrow},
    {at<&ShapeChooserGadgets::ShapeLeftRightArrowButton>, E::Pressed, CommandId::AddLeftRightArrow},
    {at<&ShapeChooserGadgets::ShapeHeartButton>, E::Pressed, CommandId::AddHeart},

    // "Attribute" window and its object list.
    {at<&AttributeWindowGadgets::AttributeWindow>, E::Close, CommandId::CloseAttributeWindow},
    {object_list_string, E::Text, CommandId::TypeInObjectList},
    {at<&AttributeWindowGadgets::ObjectListview>, E::DoubleClick, CommandId::CloseObjectList},
    // Info page.
    {at<&InfoPageGadgets::ObjectXString>, E::Return, CommandId::EnterObjectX},
    {at<&InfoPageGadgets::ObjectYString>, E::Return, CommandId::EnterObjectY},
    {at<&InfoPageGadgets::ObjectWidthString>, E::Return, CommandId::EnterObjectWidth},
    {at<&InfoPageGadgets::ObjectHeightString>, E::Return, CommandId::EnterObjectHeight},
    {at<&InfoPageGadgets::ObjectAngleString>, E::Return, CommandId::EnterObjectAngle},
    {at<&InfoPageGadgets::LineWidthString>, E::Return, CommandId::EnterLineWidth},
    {at<&InfoPageGadgets::CornerRadiusString>, E::Return, CommandId::EnterCornerRadius},
    // Transformation page.
    {at<&TransformationPageGadgets::ObjectXSlider>, E::Slider, CommandId::SlideObjectX},
    {at<&TransformationPageGadgets::ObjectYSlider>, E::Slider, CommandId::SlideObjectY},
    {at<&TransformationPageGadgets::ScaleSlider>, E::Slider, CommandId::SlideScale},
    {at<&TransformationPageGadgets::AngleSlider>, E::Slider, CommandId::SlideAngle},
    {at<&TransformationPageGadgets::RotateMinus45Button>, E::Released, CommandId::RotateMinus45},
    {at<&TransformationPageGadgets::RotatePlus45Button>, E::Released, CommandId::RotatePlus45},
    {at<&TransformationPageGadgets::AllPagesCheckmark>, E::On, CommandId::AllPagesOn},
    {at<&TransformationPageGadgets::AllPagesCheckmark>, E::Off, CommandId::AllPagesOff},
    {at<&TransformationPageGadgets::LockedCheckmark>, E::On, CommandId::LockOn},
    {at<&TransformationPageGadgets::LockedCheckmark>, E::Off, CommandId::LockOff},
    // Linestyle page.
    {at<&LinestylePageGadgets::LineWidthSlider>, E::Slider, CommandId::SlideLineWidth},
    {at<&LinestylePageGadgets::CornerRadiusSlider>, E::Slider, CommandId::SlideCornerRadius},
    {at<&LinestylePageGadgets::StartMarkerNoneButton>, E::Pressed, CommandId::StartMarkerNone},
    {at<&LinestylePageGadgets::StartMarkerCircleButton>, E::Pressed, CommandId::StartMarkerCircle},
    {at<&LinestylePageGadgets::StartMarkerSquareButton>, E::Pressed, CommandId::StartMarkerSquare},
    {at<&LinestylePageGadgets::StartMarkerArrowButton>, E::Pressed, CommandId::StartMarkerArrow},
    {at<&LinestylePageGadgets::StartMarkerDimensionButton>, E::Pressed, CommandId::StartMarkerDimension},
    {at<&LinestylePageGadgets::StartMarkerDimensionArrowButton>, E::Pressed, CommandId::StartMarkerDimensionArrow},
    {at<&LinestylePageGadgets::EndMarkerNoneButton>, E::Pressed, CommandId::EndMarkerNone},
    {at<&LinestylePageGadgets::EndMarkerCircleButton>, E::Pressed, CommandId::EndMarkerCircle},
    {at<&LinestylePageGadgets::EndMarkerSquareButton>, E::Pressed, CommandId::EndMarkerSquare},
    {at<&LinestylePageGadgets::EndMarkerArrowButton>, E::Pressed, CommandId::EndMarkerArrow},
    {at<&LinestylePageGadgets::EndMarkerDimensionButton>, E::Pressed, CommandId::EndMarkerDimension},
    {at<&LinestylePageGadgets::EndMarkerDimensionArrowButton>, E::Pressed, CommandId::EndMarkerDimensionArrow},
    {at<&LinestylePageGadgets::DashStyle0Button>, E::Pressed, CommandId::DashStyle0},
    {at<&LinestylePageGadgets::DashStyle1Button>, E::Pressed, CommandId::DashStyle1},
    {at<&LinestylePageGadgets::DashStyle2Button>, E::Pressed, CommandId::DashStyle2},
    {at<&LinestylePageGadgets::DashStyle3Button>, E::Pressed, CommandId::DashStyle3},
    {at<&LinestylePageGadgets::DashStyle4Button>, E::Pressed, CommandId::DashStyle4},
    {at<&LinestylePageGadgets::DashStyle5Button>, E::Pressed, CommandId::DashStyle5},
    {at<&LinestylePageGadgets::DashStyle6Button>, E::Pressed, CommandId::DashStyle6},
    // Color assignment page.
    {at<&ColourPageGadgets::FillKindCycle>, E::Cycle, CommandId::ChooseFillKind},
    {at<&ColourPageGadgets::LineColourModeCycle>, E::Cycle, CommandId::ChooseLineColourMode},
    {at<&ColourPageGadgets::TextColourModeCycle>, E::Cycle, CommandId::ChooseTextColourMode},
    {at<&ColourPageGadgets::Colour2Adjust>, E::Colour, CommandId::PickFillColour2},
    {at<&ColourPageGadgets::Colour2OpacitySlider>, E::Slider, CommandId::SlideFillOpacity2},
    {at<&ColourPageGadgets::FillColourAdjust>, E::Colour, CommandId::PickFillColour},
    {at<&ColourPageGadgets::FillOpacitySlider>, E::Slider, CommandId::SlideFillOpacity},
    {at<&ColourPageGadgets::LineColour2Adjust>, E::Colour, CommandId::PickLineColour2},
    {at<&ColourPageGadgets::LineColour2OpacitySlider>, E::Slider, CommandId::SlideLineOpacity2},
    {at<&ColourPageGadgets::LineColourAdjust>, E::Colour, CommandId::PickLineColour},
    {at<&ColourPageGadgets::LineOpacitySlider>, E::Slider, CommandId::SlideLineOpacity},
    {at<&ColourPageGadgets::TextColour2Adjust>, E::Colour, CommandId::PickTextColour2},
    {at<&ColourPageGadgets::TextColour2OpacitySlider>, E::Slider, CommandId::SlideTextOpacity2},
    {at<&ColourPageGadgets::TextColourAdjust>, E::Colour, CommandId::PickTextColour},
    {at<&ColourPageGadgets::TextOpacitySlider>, E::Slider, CommandId::SlideTextOpacity},
    {at<&ColourPageGadgets::FillPatternString>, E::Text, CommandId::TypeFillPattern},
    {at<&ColourPageGadgets::LinePatternString>, E::Text, CommandId::TypeLinePattern},
    {at<&ColourPageGadgets::GradientAngleSlider>, E::Slider, CommandId::SlideGradientAngle},
    {at<&ColourPageGadgets::RepeatCheckmark>, E::On, CommandId::RepeatOn},
    {at<&ColourPageGadgets::RepeatCheckmark>, E::Off, CommandId::RepeatOff},
    {at<&ColourPageGadgets::PictureEffectCycle>, E::Cycle, CommandId::ChoosePictureEffect},
    {at<&ColourPageGadgets::PictureEffectSlider>, E::Slider, CommandId::SlidePictureEffect},
    // Matrix page.
    {at<&MatrixPageGadgets::ShearXSlider>, E::Slider, CommandId::SlideShearX},
    {at<&MatrixPageGadgets::ShearYSlider>, E::Slider, CommandId::SlideShearY},
    {at<&MatrixPageGadgets::MirrorXSlider>, E::Slider, CommandId::SlideMirrorX},
    {at<&MatrixPageGadgets::MirrorYSlider>, E::Slider, CommandId::SlideMirrorY},

    // "Meta" and "Move to Page" windows.
    {at<&InfoWindowGadgets::MetaWindow>, E::Close, CommandId::CloseMetaWindow},
    {at<&InfoWindowGadgets::MoveToPageWindow>, E::Close, CommandId::CloseMoveToPage},
    {at<&InfoWindowGadgets::MoveToPageString>, E::Return, CommandId::MoveToTypedPage},

    // Settings window.
    {at<&SettingsWindowGadgets::SettingsWindow>, E::Close, CommandId::CloseSettingsWindow},
    {at<&SettingsWindowGadgets::ConfirmDeleteCheckmark>, E::On, CommandId::ConfirmDeleteOn},
    {at<&SettingsWindowGadgets::ConfirmDeleteCheckmark>, E::Off, CommandId::ConfirmDeleteOff},
    {at<&SettingsWindowGadgets::ConfirmQuitCheckmark>, E::On, CommandId::ConfirmQuitOn},
    {at<&SettingsWindowGadgets::ConfirmQuitCheckmark>, E::Off, CommandId::ConfirmQuitOff},
    {at<&SettingsWindowGadgets::RulerCheckmark>, E::On, CommandId::RulerOn},
    {at<&SettingsWindowGadgets::RulerCheckmark>, E::Off, CommandId::RulerOff},
    {at<&SettingsWindowGadgets::DoubleBufferCheckmark>, E::On, CommandId::DoubleBufferOn},
    {at<&SettingsWindowGadgets::DoubleBufferCheckmark>, E::Off, CommandId::DoubleBufferOff},
    {at<&SettingsWindowGadgets::AutoCloseCheckmark>, E::On, CommandId::AutoCloseOn},
    {at<&SettingsWindowGadgets::AutoCloseCheckmark>, E::Off, CommandId::AutoCloseOff},
    {at<&SettingsWindowGadgets::AutoOpenCheckmark>, E::On, CommandId::AutoOpenOn},
    {at<&SettingsWindowGadgets::AutoOpenCheckmark>, E::Off, CommandId::AutoOpenOff},
    {at<&SettingsWindowGadgets::BubblesCheckmark>, E::On, CommandId::BubblesOn},
    {at<&SettingsWindowGadgets::BubblesCheckmark>, E::Off, CommandId::BubblesOff},
    {at<&SettingsWindowGadgets::PicturesPerPageCycle>, E::Cycle, CommandId::ChoosePicturesPerPage},
    {at<&SettingsWindowGadgets::UnitCycle>, E::Cycle, CommandId::ChooseUnit},
    {at<&SettingsWindowGadgets::ColourAssignmentCycle>, E::Cycle, CommandId::ChooseColourAssignment},
    {at<&SettingsWindowGadgets::SettingsSaveButton>, E::Pressed, CommandId::SaveSettings},
    {at<&SettingsWindowGadgets::SettingsUseButton>, E::Pressed, CommandId::UseSettings},
    {at<&SettingsWindowGadgets::SettingsCancelButton>, E::Pressed, CommandId::CancelSettings},

    // "Tabel..." window.
    {at<&TextWindowGadgets::TableWindow>, E::Close, CommandId::CloseTableWindow},
    {at<&TextWindowGadgets::CreateTableButton>, E::Released, CommandId::CreateTable},

    // "Texteditor" window.
    {at<&TextWindowGadgets::TextEditorWindow>, E::Close, CommandId::CloseTextEditor},
    {at<&TextWindowGadgets::TextEditorGadget>, E::EditorText, CommandId::TakeEditorText},
    {at<&TextWindowGadgets::FontCycle>, E::Cycle, CommandId::ChooseFont},
    {at<&TextWindowGadgets::FontSlantCycle>, E::Cycle, CommandId::ChooseFontSlant},
    {at<&TextWindowGadgets::FontWeightCycle>, E::Cycle, CommandId::ChooseFontWeight},
    {at<&TextWindowGadgets::TextAlignCycle>, E::Cycle, CommandId::ChooseTextAlign},
    {at<&TextWindowGadgets::UnderlineCycle>, E::Cycle, CommandId::ChooseUnderline},
    {at<&TextWindowGadgets::QuoteStyleCycle>, E::Cycle, CommandId::ChooseQuoteStyle},
    {at<&TextWindowGadgets::BulletStyleCycle>, E::Cycle, CommandId::ChooseBulletStyle},
    {at<&TextWindowGadgets::FontSizeSlider>, E::Slider, CommandId::SlideFontSize},
    {at<&TextWindowGadgets::TextValignCycle>, E::Cycle, CommandId::ChooseTextValign},
});

// The attribute an event watches, and the value that fires it.
std::pair<gui::Attr, gui::Trigger> watched(GadgetEvent event)
{
    using gui::Attr;
    using gui::Trigger;
    // Released watches Pressed falling to 0, so the command fires when the button is let go.
    // Pressed fires at the press itself, as the Size window's paper buttons and the shape chooser
    // use.
    switch (event) {
    // A close gadget fires once CloseRequest becomes 1.
    case E::Close: return {Attr::CloseRequest, Trigger::on(std::int64_t{1})};
    case E::Released: return {Attr::Pressed, Trigger::on(std::int64_t{0})};
    case E::Pressed: return {Attr::Pressed, Trigger::on(std::int64_t{1})};
    // On and Off watch the same attribute with opposite values, so one checkmark drives two
    // commands.
    case E::On: return {Attr::Selected, Trigger::on(std::int64_t{1})};
    case E::Off: return {Attr::Selected, Trigger::on(std::int64_t{0})};
    // A cycle and a radio both report their active entry and fire on any change of it. The handler
    // reads the new entry itself, as choose_mouse_action does.
    case E::Cycle:
    case E::Radio: return {Attr::Active, Trigger::every_change()};
    // A slider fires on every change of its value, including each step while dragged, if the
    // toolkit reports those.
    case E::Slider: return {Attr::NumericValue, Trigger::every_change()};
    // A string bound with Return fires when Acknowledge changes, that is when the user presses
    // Return, not on each keystroke. Text entries instead follow Contents and fire on every edit.
    case E::Return: return {Attr::Acknowledge, Trigger::every_change()};
    case E::Text:
    case E::EditorText: return {Attr::Contents, Trigger::every_change()};
    case E::Colour: return {Attr::Colour, Trigger::every_change()};
    // The list views fire on each double click, which closes their pop-up.
    case E::DoubleClick: return {Attr::DoubleClick, Trigger::every_change()};
    // The canvas reports a context-menu choice through its trigger attribute.
    case E::ContextMenuChoice: return {Attr::ContextMenuTrigger, Trigger::every_change()};
    }
    // Reached for any GadgetEvent not handled above; such an event falls back to watching Contents
    // on every change.
    return {Attr::Contents, Trigger::every_change()};
}

}  // namespace

// The span views a namespace-scope table, so it stays valid for the program's whole run.
std::span<const Notification> notifications()
{
    return NotificationTable;
}

// Runs after the gadgets are built. A gadget still null at this point is skipped and never gets
// its notification; calling this again would add every notification a second time.
void install_notifications(Program& program)
{
    for (const Notification& n : NotificationTable) {
        gui::Object* source = n.source(program.gadgets);
        if (!source)
            continue;
        // Each source is told to report n.id when its watched attribute meets the trigger. The
        // table itself is not kept by the toolkit.
        auto [attr, trigger] = watched(n.event);
        source->notify(attr, std::move(trigger), n.id);
    }
    // Stops the external tool the program waits for: it works while the program is busy, when no
    // return ID is read.
    if (gui::Button* cancel = program.gadgets.info.ProgressCancelButton; cancel && program.gadgets.main.App) {
        // Trigger::on(0) fires when the button is let go, like Released above. The lambda keeps
        // the App pointer by value and does not touch program when it runs.
        cancel->notify(gui::Attr::Pressed, gui::Trigger::on(0),
                       [app = program.gadgets.main.App](const gui::Value&) { app->request_stop(); });
    }
    // Dropped files go straight to app_message_hook with the document, the editor state and the
    // door windows. program is captured by reference, so it must outlive the main window's
    // notifications.
    if (gui::Window* main_window = program.gadgets.main.MainWindow) {
        main_window->notify(
            gui::Attr::DroppedFiles, gui::Trigger::every_change(), [&program](const gui::Value& dropped) {
                // gui::as_list turns the dropped value into the list the hook takes.
                app_message_hook(program.doc, program.ed, program.door_windows(), gui::as_list(dropped));
            });
    }
}

// A linear search over the table, calling each entry's finder on g. The event is compared first,
// so finders run only for entries of that event kind.
gui::ReturnId return_id_of(const Gadgets& g, const gui::Object* source, GadgetEvent event)
{
    for (const Notification& n : NotificationTable) {
        // A null source never matches, and an entry whose finder yields null cannot equal a
        // non-null source.
        if (n.event == event && source && n.source(g) == source)
            return n.id;
    }
    // ReturnIdNone when no entry binds that gadget to that event, for example a checkmark asked
    // about Released.
    return gui::ReturnIdNone;
}

}  // namespace tivaro
