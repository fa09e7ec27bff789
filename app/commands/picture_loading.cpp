/*
 * Reads picture files through the program's PictureStore into an object record's fill picture or
 * line picture, and runs the multi-select picture requester. The public loaders either index the
 * document's ObjectTable or take a record of the caller's, and all of them funnel into load_into
 * or take_picture. In those helpers a non-null fill panel means the fill picture, read with the
 * panel's effect, and null means the line picture. read_stored turns anything the read throws into
 * a StoredPicture carrying a message, so take_picture sees one shape only: a picture, or a message
 * that becomes the error. request_pictures fills program.request's RequestedPictures list and
 * count.
 */
#include "app/commands/picture_loading.h"

#include "app/commands/requester_folders.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "io/reading_failure.h"
#include "platform/sys/paths.h"

#include <string>
#include <utility>

namespace tivaro {

namespace {

// The panel's effect; Brighten by 0 (the start values) leaves the pixels as they are.
EffectChoice panel_effect(const ColourPageGadgets& panel)
{
    // Without both gadgets there is no effect to read, so the default EffectChoice is returned.
    if (panel.PictureEffectCycle == nullptr || panel.PictureEffectSlider == nullptr) {
        return {};
    }
    const int entry = panel.PictureEffectCycle->active();
    // Only cycle entries 0 to 2 are cast to PictureEffect; a negative or larger index falls back
    // to the default choice instead of becoming an out-of-range enum value.
    if (entry < 0 || entry > 2) {
        return {};
    }
    return {static_cast<PictureEffect>(entry), panel.PictureEffectSlider->value()};
}

// What the store reads of the picture file; a reading that throws (memory the picture would
// take) is a picture not read, with the reason.
template <typename Read>
StoredPicture read_stored(const std::string& path, Read&& read)
{
    // The second lambda builds the refusal: a StoredPicture with no picture and a message naming
    // the path, such as "Cannot read the picture a.png: " followed by why.
    return read_or_refuse(std::forward<Read>(read), [&](const std::string& why) {
        StoredPicture failed;
        failed.message = "Cannot read the picture " + path + ": " + why;
        return failed;
    });
}

// Hands a picture that was read whole and its size to the record: to its fill, or to its line
// when no fill panel is given.
int take_picture(StoredPicture read, ObjectRecord& r, const ColourPageGadgets* fill_panel, std::string& error)
{
    // A null picture means the read failed; the record is left untouched and the store's message
    // becomes the error.
    if (!read.picture) {
        error = read.message;
        return -1;
    }
    // The sizes are taken before the move, because read.picture is empty afterwards.
    const auto width = static_cast<float>(read.picture->width());
    const auto height = static_cast<float>(read.picture->height());
    // Each call fills only one side; the other picture and its sizes keep their values.
    if (fill_panel != nullptr) {
        r.fill_pixels = std::move(read.picture);
        r.fill_pixels_w = width;
        r.fill_pixels_h = height;
    } else {
        r.line_pixels = std::move(read.picture);
        r.line_pixels_w = width;
        r.line_pixels_h = height;
    }
    return 0;
}

// Reads the picture into the record: to its fill with the effect of the panel given, to its
// line without one.
int load_into(PictureStore& store, const std::string& path, ObjectRecord& r, const ColourPageGadgets* fill_panel,
              std::string& error)
{
    // Only a fill read gets the panel's effect; a line read passes the default EffectChoice.
    const EffectChoice effect = fill_panel != nullptr ? panel_effect(*fill_panel) : EffectChoice{};
    // The store call is wrapped in a lambda so read_stored can run it and catch what it throws.
    return take_picture(read_stored(path, [&] { return store.read(path, effect); }), r, fill_panel, error);
}

// Shared by both index-based loaders: the index is checked against TableSize before ObjectTable is
// touched, and a bad index returns -1 with nothing changed.
int load_into_table(PictureStore& store, Document& doc, const std::string& path, int index,
                    const ColourPageGadgets* fill_panel, std::string& error)
{
    if (index < 0 || index >= TableSize) {
        error = "No object to take the picture " + path + ".";
        return -1;
    }
    return load_into(store, path, doc.ObjectTable[static_cast<std::size_t>(index)], fill_panel, error);
}

}  // namespace

// The panel's address selects the fill path in load_into.
int load_picture(PictureStore& store, const ColourPageGadgets& panel, Document& doc, const std::string& path, int index,
                 std::string& error)
{
    return load_into_table(store, doc, path, index, &panel, error);
}

// nullptr selects the line path, with no effect.
int load_line_picture(PictureStore& store, Document& doc, const std::string& path, int index, std::string& error)
{
    return load_into_table(store, doc, path, index, nullptr, error);
}

// The caller's record needs no index check.
int load_picture(PictureStore& store, const ColourPageGadgets& panel, const std::string& path, ObjectRecord& record,
                 std::string& error)
{
    return load_into(store, path, record, &panel, error);
}

int load_line_picture(PictureStore& store, const std::string& path, ObjectRecord& record, std::string& error)
{
    return load_into(store, path, record, nullptr, error);
}

// Like load_picture, but the store rasterises the file through read_drawing with the given
// drawing; the panel's effect applies and the result goes to the fill.
int load_drawing_picture(PictureStore& store, const ColourPageGadgets& panel, const std::string& path,
                         const SvgDrawing& drawing, ObjectRecord& record, std::string& error)
{
    return take_picture(read_stored(path, [&] { return store.read_drawing(path, panel_effect(panel), drawing); }),
                        record, &panel, error);
}

int request_pictures(Program& program, const std::string& title)
{
    RequestState& requested = program.request;
    const MainWindowGadgets& main = program.gadgets.main;
    // Without the application object no requester can be shown; -1 is returned and the lists are
    // left as they were.
    if (main.App == nullptr) {
        return -1;
    }
    gui::FileRequest request;
    request.reference = main.MainWindow;
    request.title = title;
    request.pattern = PicturePattern;
    request.drawer = start_folder(program, FilePurpose::Picture);
    // Several files may be chosen at once; each one is joined to the selection's drawer below.
    request.multi_select = true;
    const gui::FileSelection selection = main.App->request_file(request);
    // Failed and Cancelled return before the list is cleared, so an earlier choice survives both.
    switch (selection.outcome) {
    case gui::FileSelection::Outcome::Failed: return -1;
    case gui::FileSelection::Outcome::Cancelled: return 0;
    case gui::FileSelection::Outcome::Chosen: break;
    }
    requested.RequestedPictures.clear();
    // Only the first file is remembered, so its folder becomes the next start folder for Picture
    // requesters.
    if (!selection.files.empty())
        remember_chosen_file(requested, FilePurpose::Picture,
                             join_drawer_file(selection.drawer, selection.files.front()));
    for (const std::string& file : selection.files) {
        // The list is capped at MaxRequestedPictures: with 50 files chosen, it holds the first 40.
        if (static_cast<int>(requested.RequestedPictures.size()) == MaxRequestedPictures) {
            break;
        }
        requested.RequestedPictures.push_back(join_drawer_file(selection.drawer, file));
    }
    // The count is the number chosen, not the number kept: 50 chosen gives RequestedPictureCount
    // 50 while the list holds 40.
    requested.RequestedPictureCount = static_cast<int>(selection.files.size());
    return 1;
}

}  // namespace tivaro
