/*
 * PopObject keeps its open state in PopupOpen and hangs hooks on the transitions: the open hook
 * may refuse first, the window hook runs once the pop-up is open, and the close hook runs only on
 * success. PopFile brackets a file request with PopupOpen 1 and 0 and writes a choice into its
 * string as a user change.
 */
#include "platform/gui/popup.h"

#include <filesystem>

#include "platform/gui/application.h"

namespace tivaro::gui {

PopObject::PopObject(std::unique_ptr<StringGadget> string, std::unique_ptr<ImageButton> button,
                     std::unique_ptr<Object> object)
{
    init(Attr::PopupOpen, 0);
    // adopt hands back the pointer it was given, so the cast restores the gadget's own type.
    string_ = static_cast<StringGadget*>(adopt(std::move(string)));
    button_ = static_cast<ImageButton*>(adopt(std::move(button)));
    // The pop-up's object is shown in its own small window, not in the layout.
    object_ = attach(std::move(object));
}

bool PopObject::open()
{
    if (is_open())
        return true;
    if (open_hook_ && !open_hook_(*this))
        return false;
    set(Attr::PopupOpen, 1);
    if (window_hook_)
        window_hook_(*this);
    return true;
}

void PopObject::close(bool success)
{
    if (!is_open())
        return;
    set(Attr::PopupOpen, 0);
    if (success && close_hook_)
        close_hook_(*this);
}

PopFile::PopFile(std::unique_ptr<StringGadget> string, std::string title, bool drawers_only)
    : title_(std::move(title)), drawers_only_(drawers_only)
{
    init(Attr::PopupOpen, 0);
    string_ = static_cast<StringGadget*>(adopt(std::move(string)));
}

std::string PopFile::start_folder() const
{
    if (start_folder_)
        return start_folder_();
    // Without a provider the requester starts where the string points.
    const std::filesystem::path current(string_->contents());
    // With a string of /a/b.png the requester starts in /a for files, but in /a/b.png when only
    // folders are wanted.
    return drawers_only_ ? current.string() : current.parent_path().string();
}

bool PopFile::open()
{
    Application* app = application();
    if (!app)
        return false;
    FileRequest request;
    request.reference = window();
    request.title = title_;
    request.drawer = start_folder();
    request.drawers_only = drawers_only_;
    if (!drawers_only_ && !start_folder_)
        request.file = std::filesystem::path(string_->contents()).filename().string();

    set(Attr::PopupOpen, 1);
    const FileSelection chosen = app->request_file(request);
    set(Attr::PopupOpen, 0);
    if (!chosen.chosen())
        return false;
    std::filesystem::path path(chosen.drawer);
    // Only the first chosen name is joined to the folder, so /a and b.png give /a/b.png; for
    // folders only, the folder alone is written.
    if (!drawers_only_ && !chosen.files.empty())
        path /= chosen.files.front();
    string_->user_set(Attr::Contents, path.string());
    return true;
}

}  // namespace tivaro::gui
