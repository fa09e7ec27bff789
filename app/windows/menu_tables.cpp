/*
 * Holds the main-menu and context-menu tables as arrays of MenuEntry, built by four constexpr
 * helpers. The helpers take label text from builtin_string and turn each command into a return ID
 * with return_id. Separators and the end entry carry no text and ID 0. The arrays are not const,
 * and menu_strips.h describes a strip as localize_gui leaves its table.
 */
#include "app/windows/menu_tables.h"

#include "app/start_up/builtin_strings.h"
#include "app/start_up/text_ids.h"

namespace tivaro {

namespace {

// Keeps the TextId beside its built-in text. A title has no key, no flags and return ID 0.
constexpr MenuEntry title(TextId text)
{
    return {MenuKind::Title, text, builtin_string(text), nullptr, MenuNoFlags, 0};
}

// An empty key "" and a null key both end up as an empty key string in make_menu_strip, so an item
// made with "" has no command key.
constexpr MenuEntry item(TextId text, const char* key, CommandId command, unsigned flags = MenuNoFlags)
{
    return {MenuKind::Item, text, builtin_string(text), key, flags, return_id(command)};
}

constexpr MenuEntry separator()
{
    return {MenuKind::Separator, std::nullopt, nullptr, nullptr, MenuNoFlags, 0};
}

// Returns a value-initialized entry: no text, no key and no ID.
constexpr MenuEntry end()
{
    return {};
}

}  // namespace

// Lists 45 entries. If MainMenuEntryCount is larger, the remaining elements are value-initialized
// just as end() returns them; if it is smaller, the code does not compile.
std::array<MenuEntry, MainMenuEntryCount> MainMenuItems = {{
    title(TextId::Project),
    item(TextId::New, "N", CommandId::NewDocument),
    item(TextId::SaveAs, "p", CommandId::SaveProjectAs),
    item(TextId::Open, "O", CommandId::OpenProject),
    item(TextId::Import, "I", CommandId::ImportFile),
    item(TextId::Export, "E", CommandId::OpenExportWindow),
    item(TextId::Print, "P", CommandId::OpenPrintWindow),
    separator(),
    item(TextId::About, "?", CommandId::OpenAboutWindow),
    // No key of its own: "I" belongs to "Import...".
    item(TextId::AboutToolkit, "", CommandId::ShowToolkitAbout),
    separator(),
    item(TextId::Quit, "Q", CommandId::Quit),
    title(TextId::DrawingSurface),
    item(TextId::SavePageAs, "s", CommandId::SavePageAsPng),
    item(TextId::TransparentBackground, "", CommandId::SwitchBackground, MenuCheckItem),
    title(TextId::Text),
    item(TextId::Edit, "", CommandId::OpenTextEditor),
    title(TextId::Add),
    item(TextId::AddPicture, "1", CommandId::InsertPictures),
    item(TextId::AddText, "2", CommandId::AddText),
    item(TextId::AddVerticalMagnetLine, "3", CommandId::AddVerticalMagnetLine),
    item(TextId::AddHorizontalMagnetLine, "4", CommandId::AddHorizontalMagnetLine),
    item(TextId::AddTable, "5", CommandId::OpenTableWindow),
    item(TextId::AddLine, "6", CommandId::AddLine),
    item(TextId::AddRectangle, "7", CommandId::AddRectangle),
    item(TextId::AddCircle, "8", CommandId::AddCircle),
    item(TextId::AddPolyline, "9", CommandId::AddPolyline),
    item(TextId::AddCustomShape, "0", CommandId::OpenShapeChooser),
    item(TextId::AddEllipse, ",", CommandId::AddEllipse),
    item(TextId::AddSvg, ";", CommandId::LoadSvg),
    title(TextId::Tools),
    item(TextId::ChangePicture, "e", CommandId::ChangePicture),
    item(TextId::Attribute, "A", CommandId::OpenAttributeWindow),
    item(TextId::Delete, "d", CommandId::DeleteSelected),
    item(TextId::ColourAssignment, "c", CommandId::OpenColourAssignment),
    item(TextId::MoveTo, "m", CommandId::OpenMoveToPage),
    item(TextId::Duplicate, "#", CommandId::DuplicateSelected),
    item(TextId::Linestyle, ".", CommandId::OpenLinestylePage),
    title(TextId::Info),
    item(TextId::MetaData, "i", CommandId::OpenMetaWindow),
    title(TextId::Settings),
    item(TextId::Preferences, "", CommandId::OpenSettingsWindow),
    separator(),
    item(TextId::ToolkitSettings, "M", CommandId::OpenToolkitSettings),
    end(),
}};

// The Attribute item here has no key, while the same item in the main menu's Tools section has the
// key "A". Both return OpenAttributeWindow.
std::array<MenuEntry, ContextMenuEntryCount> ContextMenuItems = {{
    title(TextId::Object),
    item(TextId::Attribute, "", CommandId::OpenAttributeWindow),
    end(),
}};

}  // namespace tivaro
