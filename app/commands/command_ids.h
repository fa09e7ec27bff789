#pragma once
// The program's commands by name: every return ID that a menu item or a gadget sends and that a
// handler is plugged in for. The menu tables, the notification table and the command groups all
// name their IDs here, so a number is written once. The values are what the GUI queues and are
// kept as they are; the free ones (1, 3, 8, 18, 41, ...) send nothing.

#include "platform/gui/object.h"

namespace tivaro {

enum class CommandId : gui::ReturnId {
    Quit = gui::ReturnIdQuit,  // "Quit..." and the main window's close gadget
    InsertPictures = 2,        // "PIcture..." and the picture tool
    OpenAboutWindow = 7,       // "About..."
    OpenExportWindow = 9,      // "Export..." and the toolbar's export button
    OpenPrintWindow = 10,      // "Print..." and the toolbar's print button
    CloseAboutWindow = 11,
    CloseExportWindow = 12,
    ExportPages = 13,    // the "Export" window's start button
    GoToTypedPage = 14,  // Return in the page number
    ClosePrintWindow = 15,
    PrintPages = 16,      // the print window's start button
    ChangePicture = 17,   // "Change picture..." and its tool button
    OpenSizeWindow = 22,  // the toolbar's size button
    AddText = 23,         // "Text..." and the text tool
    CloseSizeWindow = 25,
    ChoosePicturesPerPage = 30,  // Settings; read when pictures are inserted
    OpenAttributeWindow = 31,    // "Attribute...", its tool button and the context menu
    OpenToolkitSettings = 32,    // "GTK..."
    SlideObjectX = 34,
    SlideObjectY = 35,
    SlideScale = 36,
    SlideAngle = 37,
    CloseTextEditor = 38,
    TakeEditorText = 39,  // every change of the text editor's text
    ChooseFont = 40,
    ChooseFontSlant = 42,
    ChooseFontWeight = 43,
    SavePageAsPng = 44,  // "Save as..." of "Drawingsurface"
    SaveProjectAs = 45,  // "Save as..." of "Project"
    OpenProject = 46,
    ShowToolkitAbout = 47,  // "About GTK..."
    EnterObjectX = 49,      // Return in a string of the Info page
    EnterObjectY = 50,
    EnterObjectWidth = 51,
    EnterObjectAngle = 52,
    ChooseTextAlign = 53,
    ChooseUnit = 56,        // Settings: "Dimensioning"
    OpenObjectWindow = 57,  // the toolbar's object button
    CloseObjectWindow = 58,
    AddVerticalMagnetLine = 59,
    AddHorizontalMagnetLine = 60,
    PreviousPage = 61,
    NextPage = 62,
    ChooseUnderline = 63,
    SlidePrintFrom = 64,
    SlideExportFrom = 65,
    AllPagesOn = 66,  // "Showing this object on every page" set
    DeleteSelected = 67,
    OpenToolsWindow = 68,  // the toolbar's tools button
    OpenMoveToPage = 69,
    MoveToTypedPage = 70,  // Return in the "Move to Page" string
    CloseMoveToPage = 74,  // Escape in the "Move to Page" window
    CloseToolsWindow = 71,
    RotateMinus45 = 72,
    RotatePlus45 = 73,
    NewDocument = 75,
    OpenColourAssignment = 76,
    OpenTableWindow = 79,  // "Tabel..." and the table tool
    CreateTable = 80,
    CloseTableWindow = 81,
    SlideLineWidth = 82,
    ChooseColourAssignment = 86,  // Settings; read when a table is made
    DuplicateSelected = 87,
    AddLine = 88,
    OpenLinestylePage = 89,
    AddRectangle = 94,
    AddCircle = 95,
    SlideCornerRadius = 96,
    AddPolyline = 97,
    CancelPolylineEntry = 98,  // the polyline window's close gadget
    EndPolylineEntry = 99,     // its "Create" button
    ChoosePolylinePath = 100,
    ChoosePolygonClose = 101,
    OpenShapeChooser = 102,  // "Customshape..." and its tool
    CloseShapeChooser = 104,
    CloseAttributeWindow = 107,
    EnterLineWidth = 109,
    EnterCornerRadius = 110,
    SwitchBackground = 112,  // "Transparent background..."
    OpenMetaWindow = 113,
    CloseMetaWindow = 114,
    SlideFontSize = 115,
    ChooseQuoteStyle = 116,
    ChooseBulletStyle = 117,
    AddEllipse = 118,
    ImportFile = 120,
    TypeInObjectList = 122,    // every change of the object list pop-up's string
    CloseObjectList = 123,     // a row of the object list double-clicked
    OpenSettingsWindow = 124,  // "Preferences..."
    CloseSettingsWindow = 125,
    OpenTextEditor = 128,  // "Edit..." and its tool button
    ChooseTextValign = 129,
    EnterObjectHeight = 130,
    LoadSvg = 136,  // "SVG..." and the SVG tool
    LockOn = 143,   // "Fix this object" set
    SlideShearX = 144,
    SlideShearY = 145,
    SlideMirrorX = 146,
    SlideMirrorY = 147,

    // The page size buttons of the "Size" window, in the order of their table.
    PageA1 = 151,
    PageA2 = 152,
    PageA3 = 153,
    PageA4 = 154,
    PageA5 = 155,
    PageA6 = 156,
    PageA1Landscape = 157,
    PageA2Landscape = 158,
    PageA3Landscape = 159,
    PageA4Landscape = 160,
    PageA5Landscape = 161,
    PageA6Landscape = 162,
    PageScreen320 = 163,
    PageScreen640 = 164,
    PageScreen800 = 165,
    PageScreen1024 = 166,
    PageScreen1280 = 167,
    EnterPageWidth = 168,
    EnterPageHeight = 169,

    // The custom shapes of the chooser, in the order of the shape kinds 0 to 14.
    AddStar4 = 170,
    AddStar5 = 171,
    AddStar6 = 172,
    AddStar8 = 173,
    AddPentagon = 174,
    AddHexagon = 175,
    AddOctagon = 176,
    AddRightTriangle = 177,
    AddIsoscelesTriangle = 178,
    AddCross = 179,
    AddCallout = 180,
    AddLeftArrow = 181,
    AddUpArrow = 182,
    AddLeftRightArrow = 183,
    AddHeart = 184,

    SaveSettings = 189,    // Settings: "Save"
    UseSettings = 190,     // "Use"
    CancelSettings = 191,  // "Cancel"
    RulerOn = 192,
    RulerOff = 193,
    AutoCloseOn = 194,
    AutoCloseOff = 195,
    AutoOpenOn = 196,
    AutoOpenOff = 197,
    BubblesOn = 198,
    BubblesOff = 199,
    TypeZoom = 200,       // every change of the zoom pop-up's string
    CloseZoomList = 201,  // a row of the zoom list double-clicked
    AllPagesOff = 202,
    LockOff = 203,

    // The marker and dash buttons of the Linestyle page, each run in the order of the field's
    // values from 0.
    StartMarkerNone = 204,
    StartMarkerCircle = 205,
    StartMarkerSquare = 206,
    StartMarkerArrow = 207,
    StartMarkerDimension = 208,
    StartMarkerDimensionArrow = 209,
    EndMarkerNone = 210,
    EndMarkerCircle = 211,
    EndMarkerSquare = 212,
    EndMarkerArrow = 213,
    EndMarkerDimension = 214,
    EndMarkerDimensionArrow = 215,
    DashStyle0 = 216,
    DashStyle1 = 217,
    DashStyle2 = 218,
    DashStyle3 = 219,
    DashStyle4 = 220,
    DashStyle5 = 221,
    DashStyle6 = 222,

    // The Color assignment page.
    ChooseFillKind = 223,  // the mode cycles of the Filling, Line and Font pages
    ChooseLineColourMode = 224,
    ChooseTextColourMode = 225,
    PickFillColour2 = 226,
    SlideFillOpacity2 = 227,
    PickFillColour = 228,
    SlideFillOpacity = 229,
    PickLineColour2 = 230,
    SlideLineOpacity2 = 231,
    PickLineColour = 232,
    SlideLineOpacity = 233,
    PickTextColour2 = 234,
    SlideTextOpacity2 = 235,
    PickTextColour = 236,
    SlideTextOpacity = 237,
    TypeFillPattern = 239,
    TypeLinePattern = 240,
    SlideGradientAngle = 241,
    RepeatOn = 242,
    RepeatOff = 243,

    ChooseMouseAction = 246,
    ChoosePictureEffect = 247,
    SlidePictureEffect = 248,
    DoubleBufferOn = 249,
    DoubleBufferOff = 250,
    ConfirmQuitOn = 251,
    ConfirmQuitOff = 252,
    ConfirmDeleteOn = 253,
    ConfirmDeleteOff = 254,
};

// The number the GUI queues for a command.
constexpr gui::ReturnId return_id(CommandId command)
{
    return static_cast<gui::ReturnId>(command);
}

// The command `offset` places after `first` in a run of IDs numbered in a row (the page sizes,
// the custom shapes, the marker and dash buttons, the colour mode cycles).
constexpr CommandId command_in_run(CommandId first, int offset)
{
    return static_cast<CommandId>(return_id(first) + offset);
}

}  // namespace tivaro
