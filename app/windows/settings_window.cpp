// The Settings window: confirmations, pictures per page, rulers and unit, table colours, tool
// windows, help bubbles, the paths of the external tools and folders, and Save/Use/Cancel.

#include <array>
#include <optional>
#include <vector>

#include "app/commands/requester_folders.h"
#include "app/start_up/program.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"
#include "platform/sys/external_tool.h"

namespace tivaro {

namespace {

// One setting: its frame, its label and a check mark or a cycle.
struct SettingRow {
    // add_setting_rows compares this with the previous row's frame and opens a new frame whenever
    // it differs, so equal frames that are not adjacent would show as two frames with the same
    // title.
    TextId frame;
    TextId label;
    // Each row sets exactly one of checkmark and cycle. add_setting_rows tests checkmark first and
    // uses cycle whenever checkmark is null.
    gui::Checkmark* SettingsWindowGadgets::*checkmark;
    gui::Cycle* SettingsWindowGadgets::*cycle;
    // The cycle's choices, in order; empty for check-mark rows.
    std::vector<std::string> entries;
    // The starting state of a check mark; cycle rows ignore it.
    bool selected;
    // Handed to set_persist_id on the row's gadget; the numbers 43, 44 and 14 to 21 differ from
    // those of the path strings (22 to 29).
    int persist_id;
};

// In the order shown; rows of one frame follow each other. The frame around the table colours
// carries the table window's title.
const std::array<SettingRow, 10> SettingRows = {{
    {TextId::SettingsProgram,
     TextId::DeletingDialogue,
     &SettingsWindowGadgets::ConfirmDeleteCheckmark,
     nullptr,
     {},
     true,
     43},
    {TextId::SettingsProgram,
     TextId::ClosingDialogue,
     &SettingsWindowGadgets::ConfirmQuitCheckmark,
     nullptr,
     {},
     true,
     44},
    {TextId::SettingsPicture,
     TextId::PicturesPerPage,
     nullptr,
     &SettingsWindowGadgets::PicturesPerPageCycle,
     {"1", "2", "3", "4"},
     false,
     14},
    {TextId::SettingsDrawingSurface, TextId::Ruler, &SettingsWindowGadgets::RulerCheckmark, nullptr, {}, false, 15},
    {TextId::SettingsDrawingSurface,
     TextId::Dimensioning,
     nullptr,
     &SettingsWindowGadgets::UnitCycle,
     {"cm", "inch", "pt"},
     false,
     16},
    {TextId::SettingsDrawingSurface,
     TextId::DoubleBuffer,
     &SettingsWindowGadgets::DoubleBufferCheckmark,
     nullptr,
     {},
     false,
     17},
    {TextId::AddTable,
     TextId::SettingsColourAssignment,
     nullptr,
     &SettingsWindowGadgets::ColourAssignmentCycle,
     {"Local", "Global"},
     false,
     18},
    {TextId::Toolbars, TextId::AutoClose, &SettingsWindowGadgets::AutoCloseCheckmark, nullptr, {}, false, 19},
    {TextId::Toolbars, TextId::AutoOpen, &SettingsWindowGadgets::AutoOpenCheckmark, nullptr, {}, false, 20},
    {TextId::SpeechBubbles, TextId::ShowBubbles, &SettingsWindowGadgets::BubblesCheckmark, nullptr, {}, false, 21},
}};

// Where a path string starts: a tool's default, the user's own folder of its kind, or empty.
// A folder's requester starts in the folder named when it exists, else in the user's own one.
struct PathRow {
    // Used as given, not looked up by TextId.
    const char* label;
    // The slot in the window's gadgets that receives the string gadget, which ends up inside the
    // row's PopFile.
    gui::StringGadget* SettingsWindowGadgets::*member;
    int persist_id;
    // The title passed to the PopFile's requester.
    const char* requester_title;
    // path_default switches on this to pick the string's starting contents.
    enum class Default { Tool, UserFolder, Empty } start;
    // Read only when start is Default::Tool.
    ExternalTool tool;
    const char* folder;   // the user's own folder of the kind
    FilePurpose purpose;  // of the files in the folder
    // The four tool rows have a null folder and get a file requester. The four folder rows get a
    // folder requester and a start folder computed from the program's settings.
    bool is_folder() const { return folder != nullptr; }
};

// Four tool paths, then four folders; path_frame shows them in this order, with persist IDs 22 to
// 29.
const std::array<PathRow, 8> PathRows = {{
    {"\x1b"
     "rlha",
     &SettingsWindowGadgets::LhaPathString,
     22,
     "the path of lha...",
     PathRow::Default::Tool,
     ExternalTool::Lha,
     nullptr,
     {}},
    {"\x1b"
     "rXADUnFile",
     &SettingsWindowGadgets::UnpackerPathString,
     23,
     "the path of XADUnFile...",
     PathRow::Default::Tool,
     ExternalTool::Unpacker,
     nullptr,
     {}},
    {"\x1b"
     "rantiword",
     &SettingsWindowGadgets::AntiwordPathString,
     24,
     "the path of antiword...",
     PathRow::Default::Tool,
     ExternalTool::Antiword,
     nullptr,
     {}},
    {"\x1b"
     "rsvg2png",
     &SettingsWindowGadgets::Svg2pngPathString,
     25,
     "the path of svg2png...",
     PathRow::Default::Tool,
     ExternalTool::Svg2png,
     nullptr,
     {}},
    {"\x1b"
     "rBilder",
     &SettingsWindowGadgets::PicturesPathString, 26, "the path of Picture...", PathRow::Default::UserFolder,
     ExternalTool::Lha, "Pictures", FilePurpose::Picture},
    // Start-up sets it, after the stored settings are loaded.
    {"\x1b"
     "rMuster",
     &SettingsWindowGadgets::PatternPathString, 27, "the path of Pattern...", PathRow::Default::Empty,
     ExternalTool::Lha, "Pattern", FilePurpose::Pattern},
    {"\x1b"
     "rProjekte",
     &SettingsWindowGadgets::ProjectPathString, 28, "the path of Project...", PathRow::Default::UserFolder,
     ExternalTool::Lha, "Project", FilePurpose::Project},
    {"\x1b"
     "rSVG's",
     &SettingsWindowGadgets::SvgPathString, 29, "the path of SVG...", PathRow::Default::UserFolder, ExternalTool::Lha,
     "SVG", FilePurpose::Svg},
}};

// As wide as 27 digits. A path is never cut: the string takes any length.
constexpr const char* PathWidthSample = "000000000000000000000000000";

// Returns the path string's starting contents. For example, the "Pictures" row gives
// user_folder("Pictures") and the lha row gives default_tool_path(ExternalTool::Lha).
std::string path_default(const PathRow& row)
{
    switch (row.start) {
    case PathRow::Default::Tool: return default_tool_path(row.tool);
    case PathRow::Default::UserFolder: return user_folder(row.folder);
    // Empty falls through to the empty string, like any other value of start; the pattern path is
    // filled in after the stored settings are loaded.
    case PathRow::Default::Empty: break;
    }
    return {};
}

// Walks SettingRows once and opens six frames in all (program, picture, drawing surface, table
// colours, tool windows, bubbles), each holding the rows that follow it until the frame changes.
void add_setting_rows(gui::Group& root, SettingsWindowGadgets& g)
{
    // frame_title starts empty, so the first row always differs from it, and frame is set before
    // frame->add is first reached.
    gui::Group* frame = nullptr;
    std::optional<TextId> frame_title;
    for (const SettingRow& s : SettingRows) {
        if (s.frame != frame_title) {
            frame = root.add(group_frame(s.frame));
            frame_title = s.frame;
        }
        // Each setting gets its own horizontal row inside the current frame: label, gadget,
        // filler.
        auto* row = frame->add(horizontal_group());
        row->add(label(s.label));
        // The cast gives both branches of the conditional the common type gui::Object*.
        // g.*s.checkmark and g.*s.cycle name the slots in g that name_gadget fills.
        gui::Object* gadget = s.checkmark ? static_cast<gui::Object*>(name_gadget(
                                                g.*s.checkmark, row->add(std::make_unique<gui::Checkmark>(s.selected))))
                                          : name_gadget(g.*s.cycle, row->add(std::make_unique<gui::Cycle>(s.entries)));
        gadget->set_persist_id(s.persist_id);
        row->add(filler());
    }
}

// Builds one row per PathRow, each a filler, the label and a PopFile that wraps the path string.
std::unique_ptr<gui::Group> path_frame(SettingsWindowGadgets& g, const Program& program)
{
    auto frame = group_frame(TextId::SettingsPath);
    for (const PathRow& p : PathRows) {
        auto* row = frame->add(horizontal_group());
        row->add(filler());
        row->add(label(p.label));
        // The string is set up and named here while still owned locally. name_gadget has to get
        // string.get() before the std::move below, which leaves string empty.
        auto string = centred_string(path_default(p), 0, PathWidthSample);
        string->set_persist_id(p.persist_id);
        name_gadget(g.*p.member, string.get());
        // The PopFile takes ownership of the string; is_folder makes its requester choose a folder
        // instead of a file.
        auto* pop = row->add(std::make_unique<gui::PopFile>(std::move(string), p.requester_title, p.is_folder()));
        // The lambda captures program by reference, so the Program must outlive the window.
        // configured_folder runs when the callable is invoked, not while building, so the folder
        // follows the settings in force then.
        if (p.is_folder())
            pop->set_start_folder([&program, purpose = p.purpose] { return configured_folder(program, purpose); });
    }
    return frame;
}

// The three buttons share one row; their labels are taken from the catalog through LabelText when
// the window is built.
std::unique_ptr<gui::Group> save_frame(SettingsWindowGadgets& g)
{
    auto frame = group_frame(TextId::SaveSettings);
    auto* row = frame->add(horizontal_group());
    name_gadget(g.SettingsSaveButton, row->add(std::make_unique<gui::Button>(LabelText(TextId::SettingsSave).text())));
    name_gadget(g.SettingsUseButton, row->add(std::make_unique<gui::Button>(LabelText(TextId::SettingsUse).text())));
    name_gadget(g.SettingsCancelButton,
                row->add(std::make_unique<gui::Button>(LabelText(TextId::SettingsCancel).text())));
    return frame;
}

}  // namespace

// Stacks the setting frames, the path frame and the save frame in that order; program is used only
// by the path frame's start folders.
std::unique_ptr<gui::Window> build_settings_window(SettingsWindowGadgets& g, const Program& program)
{
    auto root = vertical_group();
    root->set_short_help("Make the special infobubble on or off (Not the systembubble !).");
    add_setting_rows(*root, g);
    root->add(path_frame(g, program));
    root->add(save_frame(g));

    auto window = make_window({TextId::Settings}, std::move(root));
    // g keeps a raw pointer to the window, while ownership passes to the caller.
    name_gadget(g.SettingsWindow, window.get());
    return window;
}

}  // namespace tivaro
