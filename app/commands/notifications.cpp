#include "app/commands/notifications.h"

#include <array>
#include <utility>

#include "app/commands/app_services.h"
#include "app/commands/open_file.h"
#include "app/windows/gadgets.h"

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
    {at<MainWindow>, E::Close, CommandId::Quit},
    {at<ToolbarExportButton>, E::Released, CommandId::OpenExportWindow},
    {at<ToolbarPrintButton>, E::Released, CommandId::OpenPrintWindow},
    {at<ToolbarSizeButton>, E::Released, CommandId::OpenSizeWindow},
    {at<ToolbarObjectButton>, E::Released, CommandId::OpenObjectWindow},
    {at<ToolbarToolsButton>, E::Released, CommandId::OpenToolsWindow},
    {at<MouseActionRadio>, E::Radio, CommandId::ChooseMouseAction},
    {zoom_string, E::Text, CommandId::TypeZoom},
    {at<ZoomListview>, E::DoubleClick, CommandId::CloseZoomList},
    {at<PagePreviousButton>, E::Released, CommandId::PreviousPage},
    {at<PageNumberGadget>, E::Return, CommandId::GoToTypedPage},
    {at<PageNextButton>, E::Released, CommandId::NextPage},
    {at<Canvas>, E::ContextMenuChoice, CommandId::OpenAttributeWindow},

    // "Object" palette.
    {at<ObjectWindow>, E::Close, CommandId::CloseObjectWindow},
    {at<PictureToolButton>, E::Released, CommandId::InsertPictures},
    {at<TableToolButton>, E::Released, CommandId::OpenTableWindow},
    {at<TextToolButton>, E::Released, CommandId::AddText},
    {at<MagnetVToolButton>, E::Released, CommandId::AddVerticalMagnetLine},
    {at<MagnetHToolButton>, E::Released, CommandId::AddHorizontalMagnetLine},
    {at<LineToolButton>, E::Released, CommandId::AddLine},
    {at<RectangleToolButton>, E::Released, CommandId::AddRectangle},
    {at<CircleToolButton>, E::Released, CommandId::AddCircle},
    {at<PolylineToolButton>, E::Released, CommandId::AddPolyline},
    {at<CustomShapeToolButton>, E::Released, CommandId::OpenShapeChooser},
    {at<EllipseToolButton>, E::Released, CommandId::AddEllipse},
    {at<SvgToolButton>, E::Released, CommandId::LoadSvg},

    // Tools palette.
    {at<ToolsWindow>, E::Close, CommandId::CloseToolsWindow},
    {at<ChangePictureButton>, E::Released, CommandId::ChangePicture},
    {at<AttributeButton>, E::Released, CommandId::OpenAttributeWindow},
    {at<DeleteButton>, E::Released, CommandId::DeleteSelected},
    {at<MoveToPageButton>, E::Released, CommandId::OpenMoveToPage},
    {at<ColourButton>, E::Released, CommandId::OpenColourAssignment},
    {at<DuplicateButton>, E::Released, CommandId::DuplicateSelected},
    {at<LineStyleButton>, E::Released, CommandId::OpenLinestylePage},
    {at<EditTextButton>, E::Released, CommandId::OpenTextEditor},

    // About box, "Export" and print windows.
    {at<AboutWindow>, E::Close, CommandId::CloseAboutWindow},
    {at<ExportWindow>, E::Close, CommandId::CloseExportWindow},
    {at<ExportStartButton>, E::Released, CommandId::ExportPages},
    {at<ExportFromSlider>, E::Slider, CommandId::SlideExportFrom},
    {at<PrintWindow>, E::Close, CommandId::ClosePrintWindow},
    {at<PrintStartButton>, E::Released, CommandId::PrintPages},
    {at<PrintFromSlider>, E::Slider, CommandId::SlidePrintFrom},

    // "Size" window.
    {at<SizeWindow>, E::Close, CommandId::CloseSizeWindow},
    {at<PaperA1Button>, E::Pressed, CommandId::PageA1},
    {at<PaperA2Button>, E::Pressed, CommandId::PageA2},
    {at<PaperA3Button>, E::Pressed, CommandId::PageA3},
    {at<PaperA4Button>, E::Pressed, CommandId::PageA4},
    {at<PaperA5Button>, E::Pressed, CommandId::PageA5},
    {at<PaperA6Button>, E::Pressed, CommandId::PageA6},
    {at<PaperA1LandscapeButton>, E::Pressed, CommandId::PageA1Landscape},
    {at<PaperA2LandscapeButton>, E::Pressed, CommandId::PageA2Landscape},
    {at<PaperA3LandscapeButton>, E::Pressed, CommandId::PageA3Landscape},
    {at<PaperA4LandscapeButton>, E::Pressed, CommandId::PageA4Landscape},
    {at<PaperA5LandscapeButton>, E::Pressed, CommandId::PageA5Landscape},
    {at<PaperA6LandscapeButton>, E::Pressed, CommandId::PageA6Landscape},
    {at<Screen320Button>, E::Pressed, CommandId::PageScreen320},
    {at<Screen640Button>, E::Pressed, CommandId::PageScreen640},
    {at<Screen800Button>, E::Pressed, CommandId::PageScreen800},
    {at<Screen1024Button>, E::Pressed, CommandId::PageScreen1024},
    {at<Screen1280Button>, E::Pressed, CommandId::PageScreen1280},
    {at<PageWidthString>, E::Return, CommandId::EnterPageWidth},
    {at<PageHeightString>, E::Return, CommandId::EnterPageHeight},

    // Polyline window.
    {at<PolylineWindow>, E::Close, CommandId::CancelPolylineEntry},
    {at<PolylinePathCycle>, E::Cycle, CommandId::ChoosePolylinePath},
    {at<PolygonCloseCycle>, E::Cycle, CommandId::ChoosePolygonClose},
    {at<CreatePolylineButton>, E::Released, CommandId::EndPolylineEntry},

    // "Customshape" chooser, in the order of the shape kinds.
    {at<ShapeChooserWindow>, E::Close, CommandId::CloseShapeChooser},
    {at<ShapeStar4Button>, E::Pressed, CommandId::AddStar4},
    {at<ShapeStar5Button>, E::Pressed, CommandId::AddStar5},
    {at<ShapeStar6Button>, E::Pressed, CommandId::AddStar6},
    {at<ShapeStar8Button>, E::Pressed, CommandId::AddStar8},
    {at<ShapePentagonButton>, E::Pressed, CommandId::AddPentagon},
    {at<ShapeHexagonButton>, E::Pressed, CommandId::AddHexagon},
    {at<ShapeOctagonButton>, E::Pressed, CommandId::AddOctagon},
    {at<ShapeRightTriangleButton>, E::Pressed, CommandId::AddRightTriangle},
    {at<ShapeIsoscelesTriangleButton>, E::Pressed, CommandId::AddIsoscelesTriangle},
    {at<ShapeCrossButton>, E::Pressed, CommandId::AddCross},
    {at<ShapeCalloutButton>, E::Pressed, CommandId::AddCallout},
    {at<ShapeLeftArrowButton>, E::Pressed, CommandId::AddLeftArrow},
    {at<ShapeUpArrowButton>, E::Pressed, CommandId::AddUpArrow},
    {at<ShapeLeftRightArrowButton>, E::Pressed, CommandId::AddLeftRightArrow},
    {at<ShapeHeartButton>, E::Pressed, CommandId::AddHeart},

    // "Attribute" window and its object list.
    {at<AttributeWindow>, E::Close, CommandId::CloseAttributeWindow},
    {object_list_string, E::Text, CommandId::TypeInObjectList},
    {at<ObjectListview>, E::DoubleClick, CommandId::CloseObjectList},
    // Info page.
    {at<ObjectXString>, E::Return, CommandId::EnterObjectX},
    {at<ObjectYString>, E::Return, CommandId::EnterObjectY},
    {at<ObjectWidthString>, E::Return, CommandId::EnterObjectWidth},
    {at<ObjectHeightString>, E::Return, CommandId::EnterObjectHeight},
    {at<ObjectAngleString>, E::Return, CommandId::EnterObjectAngle},
    {at<LineWidthString>, E::Return, CommandId::EnterLineWidth},
    {at<CornerRadiusString>, E::Return, CommandId::EnterCornerRadius},
    // Transformation page.
    {at<ObjectXSlider>, E::Slider, CommandId::SlideObjectX},
    {at<ObjectYSlider>, E::Slider, CommandId::SlideObjectY},
    {at<ScaleSlider>, E::Slider, CommandId::SlideScale},
    {at<AngleSlider>, E::Slider, CommandId::SlideAngle},
    {at<RotateMinus45Button>, E::Released, CommandId::RotateMinus45},
    {at<RotatePlus45Button>, E::Released, CommandId::RotatePlus45},
    {at<AllPagesCheckmark>, E::On, CommandId::AllPagesOn},
    {at<AllPagesCheckmark>, E::Off, CommandId::AllPagesOff},
    {at<LockedCheckmark>, E::On, CommandId::LockOn},
    {at<LockedCheckmark>, E::Off, CommandId::LockOff},
    // Linestyle page.
    {at<LineWidthSlider>, E::Slider, CommandId::SlideLineWidth},
    {at<CornerRadiusSlider>, E::Slider, CommandId::SlideCornerRadius},
    {at<StartMarkerNoneButton>, E::Pressed, CommandId::StartMarkerNone},
    {at<StartMarkerCircleButton>, E::Pressed, CommandId::StartMarkerCircle},
    {at<StartMarkerSquareButton>, E::Pressed, CommandId::StartMarkerSquare},
    {at<StartMarkerArrowButton>, E::Pressed, CommandId::StartMarkerArrow},
    {at<StartMarkerDimensionButton>, E::Pressed, CommandId::StartMarkerDimension},
    {at<StartMarkerDimensionArrowButton>, E::Pressed, CommandId::StartMarkerDimensionArrow},
    {at<EndMarkerNoneButton>, E::Pressed, CommandId::EndMarkerNone},
    {at<EndMarkerCircleButton>, E::Pressed, CommandId::EndMarkerCircle},
    {at<EndMarkerSquareButton>, E::Pressed, CommandId::EndMarkerSquare},
    {at<EndMarkerArrowButton>, E::Pressed, CommandId::EndMarkerArrow},
    {at<EndMarkerDimensionButton>, E::Pressed, CommandId::EndMarkerDimension},
    {at<EndMarkerDimensionArrowButton>, E::Pressed, CommandId::EndMarkerDimensionArrow},
    {at<DashStyle0Button>, E::Pressed, CommandId::DashStyle0},
    {at<DashStyle1Button>, E::Pressed, CommandId::DashStyle1},
    {at<DashStyle2Button>, E::Pressed, CommandId::DashStyle2},
    {at<DashStyle3Button>, E::Pressed, CommandId::DashStyle3},
    {at<DashStyle4Button>, E::Pressed, CommandId::DashStyle4},
    {at<DashStyle5Button>, E::Pressed, CommandId::DashStyle5},
    {at<DashStyle6Button>, E::Pressed, CommandId::DashStyle6},
    // Color assignment page.
    {at<FillKindCycle>, E::Cycle, CommandId::ChooseFillKind},
    {at<LineColourModeCycle>, E::Cycle, CommandId::ChooseLineColourMode},
    {at<TextColourModeCycle>, E::Cycle, CommandId::ChooseTextColourMode},
    {at<Colour2Adjust>, E::Colour, CommandId::PickFillColour2},
    {at<Colour2OpacitySlider>, E::Slider, CommandId::SlideFillOpacity2},
    {at<FillColourAdjust>, E::Colour, CommandId::PickFillColour},
    {at<FillOpacitySlider>, E::Slider, CommandId::SlideFillOpacity},
    {at<LineColour2Adjust>, E::Colour, CommandId::PickLineColour2},
    {at<LineColour2OpacitySlider>, E::Slider, CommandId::SlideLineOpacity2},
    {at<LineColourAdjust>, E::Colour, CommandId::PickLineColour},
    {at<LineOpacitySlider>, E::Slider, CommandId::SlideLineOpacity},
    {at<TextColour2Adjust>, E::Colour, CommandId::PickTextColour2},
    {at<TextColour2OpacitySlider>, E::Slider, CommandId::SlideTextOpacity2},
    {at<TextColourAdjust>, E::Colour, CommandId::PickTextColour},
    {at<TextOpacitySlider>, E::Slider, CommandId::SlideTextOpacity},
    {at<FillPatternString>, E::Text, CommandId::TypeFillPattern},
    {at<LinePatternString>, E::Text, CommandId::TypeLinePattern},
    {at<GradientAngleSlider>, E::Slider, CommandId::SlideGradientAngle},
    {at<RepeatCheckmark>, E::On, CommandId::RepeatOn},
    {at<RepeatCheckmark>, E::Off, CommandId::RepeatOff},
    {at<PictureEffectCycle>, E::Cycle, CommandId::ChoosePictureEffect},
    {at<PictureEffectSlider>, E::Slider, CommandId::SlidePictureEffect},
    // Matrix page.
    {at<ShearXSlider>, E::Slider, CommandId::SlideShearX},
    {at<ShearYSlider>, E::Slider, CommandId::SlideShearY},
    {at<MirrorXSlider>, E::Slider, CommandId::SlideMirrorX},
    {at<MirrorYSlider>, E::Slider, CommandId::SlideMirrorY},

    // "Meta" and "Move to Page" windows.
    {at<MetaWindow>, E::Close, CommandId::CloseMetaWindow},
    {at<MoveToPageString>, E::Return, CommandId::MoveToTypedPage},

    // Settings window.
    {at<SettingsWindow>, E::Close, CommandId::CloseSettingsWindow},
    {at<ConfirmDeleteCheckmark>, E::On, CommandId::ConfirmDeleteOn},
    {at<ConfirmDeleteCheckmark>, E::Off, CommandId::ConfirmDeleteOff},
    {at<ConfirmQuitCheckmark>, E::On, CommandId::ConfirmQuitOn},
    {at<ConfirmQuitCheckmark>, E::Off, CommandId::ConfirmQuitOff},
    {at<RulerCheckmark>, E::On, CommandId::RulerOn},
    {at<RulerCheckmark>, E::Off, CommandId::RulerOff},
    {at<DoubleBufferCheckmark>, E::On, CommandId::DoubleBufferOn},
    {at<DoubleBufferCheckmark>, E::Off, CommandId::DoubleBufferOff},
    {at<AutoCloseCheckmark>, E::On, CommandId::AutoCloseOn},
    {at<AutoCloseCheckmark>, E::Off, CommandId::AutoCloseOff},
    {at<AutoOpenCheckmark>, E::On, CommandId::AutoOpenOn},
    {at<AutoOpenCheckmark>, E::Off, CommandId::AutoOpenOff},
    {at<BubblesCheckmark>, E::On, CommandId::BubblesOn},
    {at<BubblesCheckmark>, E::Off, CommandId::BubblesOff},
    {at<PicturesPerPageCycle>, E::Cycle, CommandId::ChoosePicturesPerPage},
    {at<UnitCycle>, E::Cycle, CommandId::ChooseUnit},
    {at<ColourAssignmentCycle>, E::Cycle, CommandId::ChooseColourAssignment},
    {at<SettingsSaveButton>, E::Pressed, CommandId::SaveSettings},
    {at<SettingsUseButton>, E::Pressed, CommandId::UseSettings},
    {at<SettingsCancelButton>, E::Pressed, CommandId::CancelSettings},

    // "Tabel..." window.
    {at<TableWindow>, E::Close, CommandId::CloseTableWindow},
    {at<CreateTableButton>, E::Released, CommandId::CreateTable},

    // "Texteditor" window.
    {at<TextEditorWindow>, E::Close, CommandId::CloseTextEditor},
    {at<TextEditorGadget>, E::EditorText, CommandId::TakeEditorText},
    {at<FontCycle>, E::Cycle, CommandId::ChooseFont},
    {at<FontSlantCycle>, E::Cycle, CommandId::ChooseFontSlant},
    {at<FontWeightCycle>, E::Cycle, CommandId::ChooseFontWeight},
    {at<TextAlignCycle>, E::Cycle, CommandId::ChooseTextAlign},
    {at<UnderlineCycle>, E::Cycle, CommandId::ChooseUnderline},
    {at<QuoteStyleCycle>, E::Cycle, CommandId::ChooseQuoteStyle},
    {at<BulletStyleCycle>, E::Cycle, CommandId::ChooseBulletStyle},
    {at<FontSizeSlider>, E::Slider, CommandId::SlideFontSize},
    {at<TextValignCycle>, E::Cycle, CommandId::ChooseTextValign},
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
                           [](const gui::Value& dropped) { app_message_hook(door_windows(), gui::as_list(dropped)); });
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
