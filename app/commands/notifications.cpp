#include "app/commands/notifications.h"

#include <array>
#include <utility>

#include "app/windows/gui_objects.h"
#include "io/load_file.h"

namespace tivaro {

namespace {

// The object a global names, read when the table is installed.
template <auto& Global>
gui::Object* at()
{
    return Global;
}

// The strings inside the two pop-up lists: typing in them is what the pop-ups report.
gui::Object* zoom_string()
{
    return ZoomPopup ? &ZoomPopup->string() : nullptr;
}

gui::Object* object_list_string()
{
    return ObjectListPopup ? &ObjectListPopup->string() : nullptr;
}

using E = GadgetEvent;

const auto NotificationTable = std::to_array<Notification>({
    // Main window.
    {at<MainWindow>, E::Close, gui::ReturnIdQuit},
    {at<ToolbarExportButton>, E::Released, 9},
    {at<ToolbarPrintButton>, E::Released, 10},
    {at<ToolbarSizeButton>, E::Released, 22},
    {at<ToolbarObjectButton>, E::Released, 57},
    {at<ToolbarToolsButton>, E::Released, 68},
    {at<MouseActionRadio>, E::Radio, 246},
    {zoom_string, E::Text, 200},
    {at<ZoomListview>, E::DoubleClick, 201},
    {at<PagePreviousButton>, E::Released, 61},
    {at<PageNumberGadget>, E::Return, 14},
    {at<PageNextButton>, E::Released, 62},
    {at<Canvas>, E::ContextMenuChoice, 31},

    // "Object" palette.
    {at<ObjectWindow>, E::Close, 58},
    {at<PictureToolButton>, E::Released, 2},
    {at<TableToolButton>, E::Released, 79},
    {at<TextToolButton>, E::Released, 23},
    {at<MagnetVToolButton>, E::Released, 59},
    {at<MagnetHToolButton>, E::Released, 60},
    {at<LineToolButton>, E::Released, 88},
    {at<RectangleToolButton>, E::Released, 94},
    {at<CircleToolButton>, E::Released, 95},
    {at<PolylineToolButton>, E::Released, 97},
    {at<CustomShapeToolButton>, E::Released, 102},
    {at<EllipseToolButton>, E::Released, 118},
    {at<SvgToolButton>, E::Released, 136},

    // Tools palette.
    {at<ToolsWindow>, E::Close, 71},
    {at<ChangePictureButton>, E::Released, 17},
    {at<AttributeButton>, E::Released, 31},
    {at<DeleteButton>, E::Released, 67},
    {at<MoveToPageButton>, E::Released, 69},
    {at<ColourButton>, E::Released, 76},
    {at<DuplicateButton>, E::Released, 87},
    {at<LineStyleButton>, E::Released, 89},
    {at<EditTextButton>, E::Released, 128},

    // About box, "Export" and print windows.
    {at<AboutWindow>, E::Close, 11},
    {at<ExportWindow>, E::Close, 12},
    {at<ExportStartButton>, E::Released, 13},
    {at<ExportFromSlider>, E::Slider, 65},
    {at<PrintWindow>, E::Close, 15},
    {at<PrintStartButton>, E::Released, 16},
    {at<PrintFromSlider>, E::Slider, 64},

    // "Size" window.
    {at<SizeWindow>, E::Close, 25},
    {at<PaperA1Button>, E::Pressed, 151},
    {at<PaperA2Button>, E::Pressed, 152},
    {at<PaperA3Button>, E::Pressed, 153},
    {at<PaperA4Button>, E::Pressed, 154},
    {at<PaperA5Button>, E::Pressed, 155},
    {at<PaperA6Button>, E::Pressed, 156},
    {at<PaperA1LandscapeButton>, E::Pressed, 157},
    {at<PaperA2LandscapeButton>, E::Pressed, 158},
    {at<PaperA3LandscapeButton>, E::Pressed, 159},
    {at<PaperA4LandscapeButton>, E::Pressed, 160},
    {at<PaperA5LandscapeButton>, E::Pressed, 161},
    {at<PaperA6LandscapeButton>, E::Pressed, 162},
    {at<Screen320Button>, E::Pressed, 163},
    {at<Screen640Button>, E::Pressed, 164},
    {at<Screen800Button>, E::Pressed, 165},
    {at<Screen1024Button>, E::Pressed, 166},
    {at<Screen1280Button>, E::Pressed, 167},
    {at<PageWidthString>, E::Return, 168},
    {at<PageHeightString>, E::Return, 169},

    // Polyline window.
    {at<PolylineWindow>, E::Close, 98},
    {at<PolylinePathCycle>, E::Cycle, 100},
    {at<PolygonCloseCycle>, E::Cycle, 101},
    {at<CreatePolylineButton>, E::Released, 99},

    // "Customshape" chooser, in the order of the shape kinds.
    {at<ShapeChooserWindow>, E::Close, 104},
    {at<ShapeStar4Button>, E::Pressed, 170},
    {at<ShapeStar5Button>, E::Pressed, 171},
    {at<ShapeStar6Button>, E::Pressed, 172},
    {at<ShapeStar8Button>, E::Pressed, 173},
    {at<ShapePentagonButton>, E::Pressed, 174},
    {at<ShapeHexagonButton>, E::Pressed, 175},
    {at<ShapeOctagonButton>, E::Pressed, 176},
    {at<ShapeRightTriangleButton>, E::Pressed, 177},
    {at<ShapeIsoscelesTriangleButton>, E::Pressed, 178},
    {at<ShapeCrossButton>, E::Pressed, 179},
    {at<ShapeCalloutButton>, E::Pressed, 180},
    {at<ShapeLeftArrowButton>, E::Pressed, 181},
    {at<ShapeUpArrowButton>, E::Pressed, 182},
    {at<ShapeLeftRightArrowButton>, E::Pressed, 183},
    {at<ShapeHeartButton>, E::Pressed, 184},

    // "Attribute" window and its object list.
    {at<AttributeWindow>, E::Close, 107},
    {object_list_string, E::Text, 122},
    {at<ObjectListview>, E::DoubleClick, 123},
    // Info page.
    {at<ObjectXString>, E::Return, 49},
    {at<ObjectYString>, E::Return, 50},
    {at<ObjectWidthString>, E::Return, 51},
    {at<ObjectHeightString>, E::Return, 130},
    {at<ObjectAngleString>, E::Return, 52},
    {at<LineWidthString>, E::Return, 109},
    {at<CornerRadiusString>, E::Return, 110},
    // Transformation page.
    {at<ObjectXSlider>, E::Slider, 34},
    {at<ObjectYSlider>, E::Slider, 35},
    {at<ScaleSlider>, E::Slider, 36},
    {at<AngleSlider>, E::Slider, 37},
    {at<RotateMinus45Button>, E::Released, 72},
    {at<RotatePlus45Button>, E::Released, 73},
    {at<AllPagesCheckmark>, E::On, 66},
    {at<AllPagesCheckmark>, E::Off, 202},
    {at<LockedCheckmark>, E::On, 143},
    {at<LockedCheckmark>, E::Off, 203},
    // Linestyle page.
    {at<LineWidthSlider>, E::Slider, 82},
    {at<CornerRadiusSlider>, E::Slider, 96},
    {at<StartMarkerNoneButton>, E::Pressed, 204},
    {at<StartMarkerCircleButton>, E::Pressed, 205},
    {at<StartMarkerSquareButton>, E::Pressed, 206},
    {at<StartMarkerArrowButton>, E::Pressed, 207},
    {at<StartMarkerDimensionButton>, E::Pressed, 208},
    {at<StartMarkerDimensionArrowButton>, E::Pressed, 209},
    {at<EndMarkerNoneButton>, E::Pressed, 210},
    {at<EndMarkerCircleButton>, E::Pressed, 211},
    {at<EndMarkerSquareButton>, E::Pressed, 212},
    {at<EndMarkerArrowButton>, E::Pressed, 213},
    {at<EndMarkerDimensionButton>, E::Pressed, 214},
    {at<EndMarkerDimensionArrowButton>, E::Pressed, 215},
    {at<DashStyle0Button>, E::Pressed, 216},
    {at<DashStyle1Button>, E::Pressed, 217},
    {at<DashStyle2Button>, E::Pressed, 218},
    {at<DashStyle3Button>, E::Pressed, 219},
    {at<DashStyle4Button>, E::Pressed, 220},
    {at<DashStyle5Button>, E::Pressed, 221},
    {at<DashStyle6Button>, E::Pressed, 222},
    // Color assignment page.
    {at<FillKindCycle>, E::Cycle, 223},
    {at<LineColourModeCycle>, E::Cycle, 224},
    {at<TextColourModeCycle>, E::Cycle, 225},
    {at<Colour2Adjust>, E::Colour, 226},
    {at<Colour2OpacitySlider>, E::Slider, 227},
    {at<FillColourAdjust>, E::Colour, 228},
    {at<FillOpacitySlider>, E::Slider, 229},
    {at<LineColour2Adjust>, E::Colour, 230},
    {at<LineColour2OpacitySlider>, E::Slider, 231},
    {at<LineColourAdjust>, E::Colour, 232},
    {at<LineOpacitySlider>, E::Slider, 233},
    {at<TextColour2Adjust>, E::Colour, 234},
    {at<TextColour2OpacitySlider>, E::Slider, 235},
    {at<TextColourAdjust>, E::Colour, 236},
    {at<TextOpacitySlider>, E::Slider, 237},
    {at<FillPatternString>, E::Text, 239},
    {at<LinePatternString>, E::Text, 240},
    {at<GradientAngleSlider>, E::Slider, 241},
    {at<RepeatCheckmark>, E::On, 242},
    {at<RepeatCheckmark>, E::Off, 243},
    {at<PictureEffectCycle>, E::Cycle, 247},
    {at<PictureEffectSlider>, E::Slider, 248},
    // Matrix page.
    {at<ShearXSlider>, E::Slider, 144},
    {at<ShearYSlider>, E::Slider, 145},
    {at<MirrorXSlider>, E::Slider, 146},
    {at<MirrorYSlider>, E::Slider, 147},

    // "Meta" and "Move to Page" windows.
    {at<MetaWindow>, E::Close, 114},
    {at<MoveToPageString>, E::Return, 70},

    // Settings window.
    {at<SettingsWindow>, E::Close, 125},
    {at<ConfirmDeleteCheckmark>, E::On, 253},
    {at<ConfirmDeleteCheckmark>, E::Off, 254},
    {at<ConfirmQuitCheckmark>, E::On, 251},
    {at<ConfirmQuitCheckmark>, E::Off, 252},
    {at<RulerCheckmark>, E::On, 192},
    {at<RulerCheckmark>, E::Off, 193},
    {at<DoubleBufferCheckmark>, E::On, 249},
    {at<DoubleBufferCheckmark>, E::Off, 250},
    {at<AutoCloseCheckmark>, E::On, 194},
    {at<AutoCloseCheckmark>, E::Off, 195},
    {at<AutoOpenCheckmark>, E::On, 196},
    {at<AutoOpenCheckmark>, E::Off, 197},
    {at<BubblesCheckmark>, E::On, 198},
    {at<BubblesCheckmark>, E::Off, 199},
    {at<PicturesPerPageCycle>, E::Cycle, 30},
    {at<UnitCycle>, E::Cycle, 56},
    {at<ColourAssignmentCycle>, E::Cycle, 86},
    {at<SettingsSaveButton>, E::Pressed, 189},
    {at<SettingsUseButton>, E::Pressed, 190},
    {at<SettingsCancelButton>, E::Pressed, 191},

    // "Tabel..." window.
    {at<TableWindow>, E::Close, 81},
    {at<CreateTableButton>, E::Released, 80},

    // "Texteditor" window.
    {at<TextEditorWindow>, E::Close, 38},
    {at<TextEditorGadget>, E::EditorText, 39},
    {at<FontCycle>, E::Cycle, 40},
    {at<FontSlantCycle>, E::Cycle, 42},
    {at<FontWeightCycle>, E::Cycle, 43},
    {at<TextAlignCycle>, E::Cycle, 53},
    {at<UnderlineCycle>, E::Cycle, 63},
    {at<QuoteStyleCycle>, E::Cycle, 116},
    {at<BulletStyleCycle>, E::Cycle, 117},
    {at<FontSizeSlider>, E::Slider, 115},
    {at<TextValignCycle>, E::Cycle, 129},
});

// The attribute an event watches, and the value that fires it.
std::pair<gui::Attr, gui::Trigger> watched(GadgetEvent event)
{
    using gui::Attr;
    using gui::Trigger;
    switch (event) {
    case E::Close:
        return {Attr::CloseRequest, Trigger::on(std::int64_t{1})};
    case E::Released:
        return {Attr::Pressed, Trigger::on(std::int64_t{0})};
    case E::Pressed:
        return {Attr::Pressed, Trigger::on(std::int64_t{1})};
    case E::On:
        return {Attr::Selected, Trigger::on(std::int64_t{1})};
    case E::Off:
        return {Attr::Selected, Trigger::on(std::int64_t{0})};
    case E::Cycle:
    case E::Radio:
        return {Attr::Active, Trigger::every_change()};
    case E::Slider:
        return {Attr::NumericValue, Trigger::every_change()};
    case E::Return:
        return {Attr::Acknowledge, Trigger::every_change()};
    case E::Text:
    case E::EditorText:
        return {Attr::Contents, Trigger::every_change()};
    case E::Colour:
        return {Attr::Colour, Trigger::every_change()};
    case E::DoubleClick:
        return {Attr::DoubleClick, Trigger::every_change()};
    case E::ContextMenuChoice:
        return {Attr::ContextMenuTrigger, Trigger::every_change()};
    }
    return {Attr::Contents, Trigger::every_change()};
}

}  // namespace

std::span<const Notification> notifications()
{
    return NotificationTable;
}

void install_notifications()
{
    for (const Notification& n : NotificationTable) {
        gui::Object* source = n.source();
        if (!source)
            continue;
        auto [attr, trigger] = watched(n.event);
        source->notify(attr, std::move(trigger), n.id);
    }
    if (MainWindow) {
        MainWindow->notify(gui::Attr::DroppedFiles, gui::Trigger::every_change(),
                           [](const gui::Value& dropped) { app_message_hook(gui::as_list(dropped)); });
    }
}

gui::ReturnId return_id_of(const gui::Object* source, GadgetEvent event)
{
    for (const Notification& n : NotificationTable) {
        if (n.event == event && source && n.source() == source)
            return n.id;
    }
    return gui::ReturnIdNone;
}

}  // namespace tivaro
