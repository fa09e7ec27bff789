#include "app/commands/picture_loading.h"

#include "app/commands/requester_folders.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/sys/paths.h"
#include "platform/sys/picture.h"

namespace tivaro {

namespace {

// The panel's effect; Brighten by 0 (the start values) leaves the pixels as they are.
void apply_panel_effect(const ColourPageGadgets& panel, PixelBuffer& pixels)
{
    if (panel.PictureEffectCycle == nullptr || panel.PictureEffectSlider == nullptr) {
        return;
    }
    const int entry = panel.PictureEffectCycle->active();
    const int value = panel.PictureEffectSlider->value();
    if (entry < 0 || entry > 2 || (entry != 2 && value == 0)) {
        return;
    }
    apply_picture_effect(pixels, static_cast<PictureEffect>(entry), value);
}

// Reads the file and, only when it was read whole, hands pixels and size to the record: to its
// fill after the effect of the panel given, to its line without one.
int load_into(const std::string& path, ObjectRecord& r, const ColourPageGadgets* fill_panel, std::string& error)
{
    PictureFile picture = read_picture_file(path);
    if (picture.outcome != PictureOutcome::Loaded) {
        error = picture.message;
        return -1;
    }
    if (fill_panel != nullptr) {
        apply_panel_effect(*fill_panel, picture.pixels);
        r.fill_pixels = std::move(picture.pixels);
        r.fill_pixels_w = static_cast<float>(picture.width);
        r.fill_pixels_h = static_cast<float>(picture.height);
    } else {
        r.line_pixels = std::move(picture.pixels);
        r.line_pixels_w = static_cast<float>(picture.width);
        r.line_pixels_h = static_cast<float>(picture.height);
    }
    return 0;
}

int load_into_table(Document& doc, const std::string& path, int index, const ColourPageGadgets* fill_panel,
                    std::string& error)
{
    if (index < 0 || index >= TableSize) {
        error = "No object to take the picture " + path + ".";
        return -1;
    }
    return load_into(path, doc.ObjectTable[static_cast<std::size_t>(index)], fill_panel, error);
}

}  // namespace

int load_picture(const ColourPageGadgets& panel, Document& doc, const std::string& path, int index, std::string& error)
{
    return load_into_table(doc, path, index, &panel, error);
}

int load_line_picture(Document& doc, const std::string& path, int index, std::string& error)
{
    return load_into_table(doc, path, index, nullptr, error);
}

int load_picture(const ColourPageGadgets& panel, const std::string& path, ObjectRecord& record, std::string& error)
{
    return load_into(path, record, &panel, error);
}

int load_line_picture(const std::string& path, ObjectRecord& record, std::string& error)
{
    return load_into(path, record, nullptr, error);
}

int request_pictures(Program& program, const std::string& title)
{
    RequestState& requested = program.request;
    const MainWindowGadgets& main = program.gadgets.main;
    if (main.App == nullptr) {
        return -1;
    }
    gui::FileRequest request;
    request.reference = main.MainWindow;
    request.title = title;
    request.pattern = "#?.(png|jpg|iff|bmp|tif|gif)";
    request.drawer = start_folder(program, FilePurpose::Picture);
    request.multi_select = true;
    const gui::FileSelection selection = main.App->request_file(request);
    switch (selection.outcome) {
    case gui::FileSelection::Outcome::Failed:
        return -1;
    case gui::FileSelection::Outcome::Cancelled:
        return 0;
    case gui::FileSelection::Outcome::Chosen:
        break;
    }
    requested.RequestedPictures.clear();
    if (!selection.files.empty())
        remember_chosen_file(requested, FilePurpose::Picture, join_drawer_file(selection.drawer, selection.files.front()));
    for (const std::string& file : selection.files) {
        if (static_cast<int>(requested.RequestedPictures.size()) == MaxRequestedPictures) {
            break;
        }
        requested.RequestedPictures.push_back(join_drawer_file(selection.drawer, file));
    }
    requested.RequestedPictureCount = static_cast<int>(selection.files.size());
    return 1;
}

}  // namespace tivaro
