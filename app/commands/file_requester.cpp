/*
 * Wraps the toolkit's file requester. show_requester fills a FileRequest. request_file and
 * request_files turn the selection into full paths with requested_path. store_requested_path
 * copies one path into the fixed-size RequestedPath of RequestState. A logical drawer name is
 * resolved to its Linux folder both when the requester opens and when the chosen name is joined.
 * RequestedPath also carries the outcome: "-1" when no requester could be shown and "0" when
 * nothing was taken.
 */
#include "app/commands/file_requester.h"

#include <filesystem>
#include <system_error>

#include "app/commands/error_requester.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/text_field.h"
#include "io/error_text.h"
#include "platform/gui/requester.h"
#include "platform/sys/logical_names.h"
#include "platform/sys/paths.h"

namespace tivaro {

namespace {

namespace fs = std::filesystem;

// A logical name stands for its Linux place; anything else is a folder as it is.
std::string folder_of(std::string_view drawer)
{
    // Only a resolution of kind File replaces the drawer; any other kind leaves the string as
    // given, so a plain Linux folder passes through unchanged.
    const LogicalPath place = resolve_logical_name(drawer);
    return place.kind == LogicalPath::Kind::File ? place.path : std::string(drawer);
}

gui::FileSelection show_requester(const MainWindowGadgets& main, std::string_view title, bool save_mode,
                                  bool multi_select, std::string_view pattern, std::string_view drawer,
                                  const WrittenFiles& written = {})
{
    // Without an App the caller gets the same Failed outcome as a requester that could not open,
    // so request_file returns NoFileRequester.
    if (!main.App)
        return {gui::FileSelection::Outcome::Failed, {}, {}};
    gui::FileRequest request;
    request.title = std::string(title);
    request.save_mode = save_mode;
    request.multi_select = multi_select;
    request.pattern = std::string(pattern);
    request.drawer = folder_of(drawer);
    request.file = {};
    request.ok_text = "OK";
    request.cancel_text = "Cancel";
    // The replace question is attached only when the caller says which files a save writes. An
    // empty choice gets an empty question, which by replace_question's rule means nothing to
    // replace. Otherwise the first chosen file's joined path is handed to written, and the
    // existing ones among its results are named.
    if (written) {
        request.replace_question = [&written](const gui::FileSelection& choice) {
            return choice.files.empty()
                       ? std::string()
                       : replace_question(written(requested_path(choice.drawer, choice.files.front())));
        };
    }
    // No parent window: the requester stands on its own, as the commands' requesters always did.
    return main.App->request_file(request);
}

}  // namespace

std::string requested_path(std::string_view drawer, std::string_view file)
{
    return join_drawer_file(folder_of(drawer), file);
}

bool store_requested_path(const MainWindowGadgets& main, RequestState& request, std::string_view path)
{
    // TextFit::Refuse makes set_text fail rather than cut the path, so a too-long path never turns
    // into another file's name. Example: with RequestedPathSize 100, a 120-character path is
    // refused and the message reads "longer than 99 characters".
    if (set_text(request.RequestedPath, path, TextFit::Refuse))
        return true;
    // RequestedPath is left as "0", the same mark a cancel leaves.
    set_text(request.RequestedPath, "0");
    show_error_requester(
        main, error_requester_text({"The path is longer than " + std::to_string(RequestedPathSize - 1) + " characters:",
                                    path, "Please choose a shorter one."}));
    return false;
}

std::string replace_question(const std::vector<std::string>& files)
{
    std::vector<std::string> existing;
    for (const std::string& file : files) {
        // The error_code overload keeps an unreadable path from throwing; such a file simply
        // counts as not existing.
        std::error_code ec;
        if (fs::exists(file, ec))
            existing.push_back(file);
    }
    if (existing.empty())
        return {};
    // Every line starts with \033c so the requester centres it. One file reads "The file", the
    // path, "exists already. Replace it?"; several read as a heading, the paths, then "Replace
    // them?".
    std::string text = existing.size() == 1 ? "\033cThe file\n" : "\033cThese files exist already:\n";
    for (const std::string& file : existing)
        text += "\033c" + gui_text(file) + "\n";
    text += existing.size() == 1 ? "\033cexists already. Replace it?" : "\033cReplace them?";
    return text;
}

int request_file(const MainWindowGadgets& main, RequestState& request, std::string_view title, bool save_mode,
                 std::string_view pattern, std::string_view drawer, const WrittenFiles& written)
{
    const gui::FileSelection selection = show_requester(main, title, save_mode, false, pattern, drawer, written);
    switch (selection.outcome) {
    // Each outcome also writes its code into RequestedPath, so code reading only the stored text
    // sees "-1" or "0".
    case gui::FileSelection::Outcome::Failed: set_text(request.RequestedPath, "-1"); return NoFileRequester;
    case gui::FileSelection::Outcome::Cancelled: set_text(request.RequestedPath, "0"); return FileNotChosen;
    case gui::FileSelection::Outcome::Chosen: break;
    }
    // A Chosen outcome with no files is treated as a cancel.
    if (selection.files.empty()) {
        set_text(request.RequestedPath, "0");
        return FileNotChosen;
    }
    // Only the first chosen file counts, since multi_select is false here; a path that does not
    // fit turns a choice into FileNotChosen.
    return store_requested_path(main, request, requested_path(selection.drawer, selection.files.front()))
               ? FileChosen
               : FileNotChosen;
}

std::vector<std::string> request_files(const MainWindowGadgets& main, RequestState& request, std::string_view title,
                                       std::string_view pattern, std::string_view drawer)
{
    // Multi-select in load mode, with no replace question.
    const gui::FileSelection selection = show_requester(main, title, false, true, pattern, drawer);
    if (!selection.chosen())
        return {};
    std::vector<std::string> paths;
    for (const std::string& file : selection.files) {
        std::string path = requested_path(selection.drawer, file);
        // The same limit store_requested_path enforces: a size of 100 or more cannot fit with its
        // terminator. One path that is too long drops the whole selection, after the requester
        // that names it.
        if (path.size() >= RequestedPathSize) {
            store_requested_path(main, request, path);  // tells the user
            return {};
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace tivaro
