/*
 * Chooses the folder each file requester starts in. The Purposes table maps each FilePurpose to a
 * reader of its configured folder and to an own-folder name under the user data root. slot finds a
 * purpose's row, and that index also selects its entry in RequestState's Chosen array.
 * start_folder prefers the folder that remember_chosen_file stored, if it still exists. Failing
 * that, configured_folder tries the setting, then the own folder (created on demand), then the
 * home folder.
 */
#include "app/commands/requester_folders.h"

#include <array>
#include <filesystem>
#include <optional>

#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "platform/sys/logical_names.h"
#include "platform/sys/paths.h"

namespace tivaro {

namespace fs = std::filesystem;

namespace {

// Where each purpose starts before the user has chosen a file for it: the folder the settings
// name (read when the requester opens), and the user's own folder that stands in for it when
// the named one does not exist (none: the home folder).
struct PurposeFolders {
    FilePurpose purpose;
    std::string (*configured)(const Program& program);
    const char* own_folder;
};

// A missing gadget reads as empty text.
std::string contents_of(const gui::StringGadget* string)
{
    return string ? string->contents() : std::string();
}

// Import shares Project's setting and own folder. DocumentExport always names "ram:" and has no
// own folder, so it falls back to the home folder when "ram:" is not a folder.
const std::array<PurposeFolders, 7> Purposes = {{
    {FilePurpose::Project,
     [](const Program& program) { return contents_of(program.gadgets.settings.ProjectPathString); }, "Project"},
    {FilePurpose::Import,
     [](const Program& program) { return contents_of(program.gadgets.settings.ProjectPathString); }, "Project"},
    {FilePurpose::Svg, [](const Program& program) { return contents_of(program.gadgets.settings.SvgPathString); },
     "SVG"},
    {FilePurpose::DocumentExport, [](const Program&) { return std::string("ram:"); }, nullptr},
    {FilePurpose::PageAsPng,
     [](const Program& program) { return contents_of(program.gadgets.settings.PicturesPathString); }, "Pictures"},
    {FilePurpose::Picture,
     [](const Program& program) { return contents_of(program.gadgets.settings.PicturesPathString); }, "Pictures"},
    {FilePurpose::Pattern, [](const Program& program) { return program.preferences.PatternFolder; }, "Pattern"},
}};
// The table and Chosen must have the same size, so every slot index is valid in Chosen.
static_assert(std::tuple_size_v<ChosenFolders> == Purposes.size());

std::size_t slot(FilePurpose purpose)
{
    for (std::size_t i = 0; i < Purposes.size(); ++i) {
        if (Purposes[i].purpose == purpose)
            return i;
    }
    // A purpose missing from the table maps to slot 0, the Project row.
    return 0;
}

bool is_folder(const fs::path& path)
{
    std::error_code ec;
    // Any error counts as not a folder; passing ec keeps is_directory from throwing.
    return !path.empty() && fs::is_directory(path, ec);
}

// A folder setting may be a logical name ("ram:") or a Linux folder.
fs::path folder_named(const std::string& text)
{
    const LogicalPath place = resolve_logical_name(text);
    // Only a name that resolves to a file path gives a folder; other kinds give an empty path,
    // which is_folder rejects.
    return place.kind == LogicalPath::Kind::File ? fs::path(place.path) : fs::path();
}

}  // namespace

std::string user_folder(std::string_view kind)
{
    return (user_data_root() / kind).string();
}

std::string start_folder(const Program& program, FilePurpose purpose)
{
    // A remembered folder that has since been removed is skipped, and the configured folder is
    // used instead.
    if (const auto& chosen = program.request.Chosen[slot(purpose)]; chosen && is_folder(*chosen))
        return *chosen;
    return configured_folder(program, purpose);
}

std::string configured_folder(const Program& program, FilePurpose purpose)
{
    const PurposeFolders& folders = Purposes[slot(purpose)];
    const fs::path configured = folder_named(folders.configured(program));
    if (is_folder(configured))
        return configured.string();
    if (!folders.own_folder)
        return home_directory();
    const fs::path own = user_folder(folders.own_folder);
    std::error_code ec;
    // Creation errors are ignored; the is_folder check after the call decides between the own
    // folder and home.
    fs::create_directories(own, ec);
    return is_folder(own) ? own.string() : home_directory();
}

void remember_chosen_file(RequestState& request, FilePurpose purpose, std::string_view path)
{
    // For "/a/b.png" the folder is "/a"; a bare name has an empty parent, so nothing is stored and
    // the previous folder stays.
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        request.Chosen[slot(purpose)] = folder.string();
}

void forget_chosen_files(RequestState& request)
{
    request.Chosen.fill(std::nullopt);
}

}  // namespace tivaro
