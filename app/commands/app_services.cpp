#include "app/commands/app_services.h"

#include <utility>

#include "app/commands/error_requester.h"
#include "app/commands/page_size.h"
#include "app/commands/picture_loading.h"
#include "app/panel/attribute_panel.h"
#include "app/panel/panel_attributes.h"
#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

gui::StringGadget* tool_path_string(ExternalTool tool)
{
    switch (tool) {
    case ExternalTool::Lha:
        return LhaPathString;
    case ExternalTool::Unpacker:
        return UnpackerPathString;
    case ExternalTool::Antiword:
        return AntiwordPathString;
    case ExternalTool::Svg2png:
        return Svg2pngPathString;
    }
    return nullptr;
}

}  // namespace

int AppServices::read_picture(const std::string& path, ObjectRecord& record)
{
    return tivaro::load_picture(path, record);
}

int AppServices::read_line_picture(const std::string& path, ObjectRecord& record)
{
    return tivaro::load_line_picture(path, record);
}

int AppServices::load_picture(const std::string& path, int index)
{
    return tivaro::load_picture(doc_, path, index);
}

int AppServices::load_line_picture(const std::string& path, int index)
{
    return tivaro::load_line_picture(doc_, path, index);
}

void AppServices::take_panel_attributes()
{
    tivaro::take_panel_attributes(doc_);
}

void AppServices::show_object_properties(int index)
{
    tivaro::show_object_properties(doc_, panel_, index);
}

void AppServices::set_page_size_text(const std::string& width, const std::string& height)
{
    if (PageWidthString && PageHeightString) {
        PageWidthString->set_contents(gui_text(width));
        PageHeightString->set_contents(gui_text(height));
    }
}

std::string AppServices::page_width_text()
{
    return PageWidthString ? PageWidthString->contents() : std::string();
}

std::string AppServices::page_height_text()
{
    return PageHeightString ? PageHeightString->contents() : std::string();
}

void AppServices::apply_page_size()
{
    tivaro::apply_page_size(doc_, ed_);
}

void AppServices::set_meta_data(const std::string& creation_date, const std::string& title,
                                const std::string& subject, const std::string& description,
                                const std::string& editing_cycles)
{
    const std::pair<gui::StringGadget*, const std::string*> fields[] = {
        {MetaCreationDateString, &creation_date}, {MetaTitleString, &title}, {MetaSubjectString, &subject},
        {MetaDescriptionString, &description}, {MetaEditingCyclesString, &editing_cycles}};
    for (const auto& [string, text] : fields) {
        if (string)
            string->set_contents(gui_text(*text));
    }
}

void AppServices::set_progress(int percent)
{
    if (ProgressGauge)
        ProgressGauge->set_current(percent);
}

void AppServices::set_busy(bool busy)
{
    if (MainWindow)
        MainWindow->set_pointer(busy ? gui::PointerShape::Busy : gui::PointerShape::Normal);
}

void AppServices::show_error(const std::string& message)
{
    tivaro::show_error(TheGadgets.main, message);
}

std::string AppServices::tool_path(ExternalTool tool)
{
    const gui::StringGadget* string = tool_path_string(tool);
    return string ? string->contents() : std::string();
}

}  // namespace tivaro
