/*
 * Implements the services the import and project code call on the application's windows, mostly by
 * forwarding to the picture loaders, the attribute panel and the page-size code with the document,
 * editing and panel state held by reference. The picture reads turn a loader's integer result into
 * a Status, taking the message the loader leaves in request_.PictureError. The methods that reach
 * a gadget themselves check its pointer first, so a missing window makes them do nothing or return
 * an empty string. page_view prefers a view put in place over the main window's canvas.
 */
#include "app/commands/app_services.h"

#include <utility>

#include "app/commands/error_requester.h"
#include "app/commands/page_commands.h"
#include "app/commands/page_size.h"
#include "app/commands/picture_loading.h"
#include "app/panel/attribute_panel.h"
#include "app/panel/panel_attributes.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"

namespace tivaro {

namespace {

// Maps each external tool to its path string on the Settings window; the string gadget may itself
// be nullptr before that window is built.
gui::StringGadget* tool_path_string(const Gadgets& g, ExternalTool tool)
{
    switch (tool) {
    case ExternalTool::Lha: return g.settings.LhaPathString;
    case ExternalTool::Unpacker: return g.settings.UnpackerPathString;
    case ExternalTool::Antiword: return g.settings.AntiwordPathString;
    case ExternalTool::Svg2png: return g.settings.Svg2pngPathString;
    }
    // Reached only for a value outside the four named tools.
    return nullptr;
}

}  // namespace

namespace {

// Loaders report 0 for success; any other value becomes a failure carrying the error text.
Status read_status(int result, const std::string& error)
{
    return result == 0 ? Status::success() : Status::failure(error);
}

}  // namespace

Status AppServices::read_picture(const std::string& path, ObjectRecord& record)
{
    // The loader writes its message into request_.PictureError, which read_status then hands to
    // the failure, so the same field serves as both output and result text.
    const int read = tivaro::load_picture(pictures_, gadgets_.attribute.colour, path, record, request_.PictureError);
    return read_status(read, request_.PictureError);
}

Status AppServices::read_line_picture(const std::string& path, ObjectRecord& record)
{
    // Line pictures take no attribute colour, unlike read_picture and read_drawing_picture.
    return read_status(tivaro::load_line_picture(pictures_, path, record, request_.PictureError),
                       request_.PictureError);
}

Status AppServices::read_drawing_picture(const std::string& path, ObjectRecord& record, const SvgDrawing& drawing)
{
    const int read = tivaro::load_drawing_picture(pictures_, gadgets_.attribute.colour, path, drawing, record,
                                                  request_.PictureError);
    return read_status(read, request_.PictureError);
}

// Returns the loader's integer as it is, without turning it into a Status, and loads into the
// table record at index of doc_.
int AppServices::load_picture(const std::string& path, int index)
{
    return tivaro::load_picture(pictures_, gadgets_.attribute.colour, doc_, path, index, request_.PictureError);
}

int AppServices::load_line_picture(const std::string& path, int index)
{
    return tivaro::load_line_picture(pictures_, doc_, path, index, request_.PictureError);
}

void AppServices::take_panel_attributes()
{
    tivaro::take_panel_attributes(gadgets_, doc_);
}

void AppServices::show_object_properties(int index)
{
    tivaro::show_object_properties(gadgets_, doc_, panel_, index);
}

void AppServices::set_page_size_text(const std::string& width, const std::string& height)
{
    // Written only when both strings exist, so width and height never get out of step with each
    // other.
    if (gadgets_.size.PageWidthString && gadgets_.size.PageHeightString) {
        gadgets_.size.PageWidthString->set_contents(gui_text(width));
        gadgets_.size.PageHeightString->set_contents(gui_text(height));
    }
}

std::string AppServices::page_width_text()
{
    // An empty string when the Size window's gadget is not there.
    return gadgets_.size.PageWidthString ? gadgets_.size.PageWidthString->contents() : std::string();
}

std::string AppServices::page_height_text()
{
    return gadgets_.size.PageHeightString ? gadgets_.size.PageHeightString->contents() : std::string();
}

void AppServices::apply_page_size()
{
    tivaro::apply_page_size(gadgets_, doc_, ed_);
}

void AppServices::set_meta_data(const std::string& creation_date, const std::string& title, const std::string& subject,
                                const std::string& description, const std::string& editing_cycles)
{
    // Each Meta string is paired with its text so one loop writes all five; a missing gadget is
    // skipped while the others are still written.
    const std::pair<gui::StringGadget*, const std::string*> fields[] = {
        {gadgets_.info.MetaCreationDateString, &creation_date},
        {gadgets_.info.MetaTitleString, &title},
        {gadgets_.info.MetaSubjectString, &subject},
        {gadgets_.info.MetaDescriptionString, &description},
        {gadgets_.info.MetaEditingCyclesString, &editing_cycles}};
    for (const auto& [string, text] : fields) {
        if (string)
            string->set_contents(gui_text(*text));
    }
}

void AppServices::set_progress(int percent)
{
    // The percentage goes to the gauge unchanged; no clamping is done here.
    if (gadgets_.info.ProgressGauge)
        gadgets_.info.ProgressGauge->set_current(percent);
}

void AppServices::set_busy(bool busy)
{
    // true shows the busy pointer, false the normal one.
    if (gadgets_.main.MainWindow)
        gadgets_.main.MainWindow->set_pointer(busy ? gui::PointerShape::Busy : gui::PointerShape::Normal);
}

void AppServices::show_error(const std::string& message)
{
    tivaro::show_error(gadgets_.main, message);
}

void AppServices::show_notice(const std::string& message)
{
    tivaro::show_notice(gadgets_.main, message);
}

std::string AppServices::tool_path(ExternalTool tool)
{
    // Empty when the tool has no string or the Settings window is not built.
    const gui::StringGadget* string = tool_path_string(gadgets_, tool);
    return string ? string->contents() : std::string();
}

void AppServices::show_page_number()
{
    tivaro::show_page_number(gadgets_, doc_);
}

PageView* AppServices::page_view()
{
    // A view put in place with put_page_view_in_place wins; with nullptr there, whatever the main
    // window's Canvas holds is returned.
    return page_view_in_place_ != nullptr ? page_view_in_place_ : gadgets_.main.Canvas;
}

}  // namespace tivaro
