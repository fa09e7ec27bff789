#include "app/commands/picture_commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/error_requester.h"
#include "app/commands/new_object.h"
#include "app/commands/picture_loading.h"
#include "app/commands/requester_folders.h"
#include "app/commands/tool_windows.h"
#include "app/panel/attribute_panel.h"
#include "app/panel/panel_attributes.h"
#include "app/start_up/catalog.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/object_kind.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "io/error_text.h"
#include "platform/sys/paths.h"

namespace tivaro {

namespace {

// Where the k-th picture of a group goes, as fractions of the page: the box width, and the
// centre of the box.
struct Slot {
    double width;
    double centre_x;
    double centre_y;
};

// One to four pictures per page: one centred two thirds wide; two or three half wide down the
// middle; four a third wide in the quarters, top left, bottom left, top right, bottom right.
constexpr std::array<std::array<Slot, 4>, 4> Layouts = {{
    {{{1 / 1.5, 0.5, 0.5}}},
    {{{0.5, 0.5, 1 / 4.0}, {0.5, 0.5, 3 / 4.0}}},
    {{{0.5, 0.5, 1 / 6.0}, {0.5, 0.5, 3 / 6.0}, {0.5, 0.5, 5 / 6.0}}},
    {{{1 / 3.0, 1 / 4.0, 1 / 3.0},
      {1 / 3.0, 1 / 4.0, 2 / 3.0},
      {1 / 3.0, 3 / 4.0, 1 / 3.0},
      {1 / 3.0, 3 / 4.0, 2 / 3.0}}},
}};

// The box of a picture record from its pixel size: the slot's width, the picture's aspect.
void fit_box(const Document& doc, ObjectRecord& r, const Slot& slot)
{
    r.scale = 1.0f;
    r.extent_x = static_cast<float>(doc.PageWidth * slot.width);
    r.extent_y = r.extent_x * r.fill_pixels_h / r.fill_pixels_w;
    r.x = static_cast<float>(doc.PageWidth * slot.centre_x) - r.extent_x / 2.0f;
    r.y = static_cast<float>(doc.PageHeight * slot.centre_y) - r.extent_y / 2.0f;
}

void show_error(Gadgets& g, std::initializer_list<std::string_view> lines)
{
    tivaro::show_error(g.main, error_requester_text(lines));
}

// Appends a picture object for the file, read and sized into the slot, on the page. Nothing is
// appended when the file cannot be read or its name does not fit; the user is told. Returns the
// new index or 0.
int insert_picture(Program& program, const std::string& path, int page, const Slot& slot, bool single)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    RequestState& request = program.request;
    if (path.size() >= PicturePathSize) {
        show_error(g, {"The picture's file name is too long:", path});
        return 0;
    }
    const int index = append_new_object(g.main, doc);
    if (index == 0) {
        return 0;
    }
    ObjectRecord& r = doc.ObjectTable[index];
    write_common_defaults(doc, r);
    set_text(r.type_word, type_words::Picture);
    set_text(r.fill_picture, path);
    set_text(r.text_content, single ? "" : "-");
    set_text(r.path, "-");
    r.fill_kind = 4;
    r.all_pages = 0;
    if (single) {
        take_panel_attributes(g, doc);
    } else {
        set_text(r.font_name, "-");
    }
    r.page = page;
    if (load_picture(program.pictures, g.attribute.colour, doc, path, index, request.PictureError) != 0) {
        // Given back: the picture object was the newest record.
        clear_record(r);
        --doc.ObjectCount;
        show_error(g, {"The picture cannot be read:", request.PictureError});
        return 0;
    }
    ++doc.PictureCount;
    r.marked = doc.PictureCount;
    fit_box(doc, r, slot);
    return index;
}

// The page of the next group: after the pages the last insertion filled, never before the page
// shown.
int next_group_page(const Document& doc)
{
    return std::max(doc.CurrentPage, doc.PictureInsertionPage + 1);
}

void insert_several(Program& program, int per_page)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    const RequestState& request = program.request;
    const int count = request.RequestedPictureCount;
    if (g.info.ProgressWindow != nullptr) {
        g.info.ProgressWindow->open();
    }
    const auto& layout = Layouts[static_cast<std::size_t>(per_page - 1)];
    for (int k = 0; k < count; k += per_page) {
        const int page = next_group_page(doc);
        if (page > LastPage) {
            show_error(g, {"Pictures go on pages 1 to 100 only:",
                           std::to_string(count - k) + " of the pictures were not inserted."});
            break;
        }
        if (g.info.ProgressGauge != nullptr) {
            g.info.ProgressGauge->set_current(100 / count * k);
            g.info.ProgressGauge->set_info_text("Load %ld of pictures...");
        }
        int last = 0;
        for (int j = 0; j < per_page && k + j < count; ++j) {
            const int index = insert_picture(program, request.RequestedPictures[static_cast<std::size_t>(k + j)], page,
                                             layout[static_cast<std::size_t>(j)], false);
            last = index != 0 ? index : last;
        }
        doc.PictureInsertionPage = page;
        show_object_properties(g, doc, program.panel, last);
        show_page(program.page_view(), doc.SelectedObject);
    }
    if (g.info.ProgressWindow != nullptr) {
        g.info.ProgressWindow->close();
    }
}

void insert_pictures(Program& program)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    BusyPointer busy(program.door_windows());
    if (program.ed.PendingPlacement) {
        return;
    }
    show_object_window(g, program.preferences.KeepToolWindows);
    RequestState& request = program.request;
    if (request_pictures(program, get_string(TextId::Open)) != 1) {
        return;
    }
    if (request.RequestedPictureCount > MaxRequestedPictures) {
        show_error(g, {"At most 40 pictures can be inserted at once.", "No picture was inserted."});
        return;
    }
    if (request.RequestedPictureCount == 1) {
        const int index = insert_picture(program, request.RequestedPictures[0], doc.CurrentPage, Layouts[0][0], true);
        if (index != 0) {
            show_object_properties(g, doc, program.panel, index);
            show_page(program.page_view(), doc.SelectedObject);
        }
        return;
    }
    const int per_page = g.settings.PicturesPerPageCycle != nullptr ? g.settings.PicturesPerPageCycle->active() + 1 : 1;
    insert_several(program, std::clamp(per_page, 1, 4));
}

void change_picture(Program& program)
{
    Gadgets& g = program.gadgets;
    Document& doc = program.doc;
    show_tools_window(g, program.preferences.KeepToolWindows);
    if (doc.SelectedObject < 1 || doc.SelectedObject > doc.ObjectCount || g.main.App == nullptr) {
        return;
    }
    ObjectRecord& r = doc.ObjectTable[doc.SelectedObject];
    if (!kinds_of(r).has(ObjectKind::Picture)) {
        return;
    }
    gui::FileRequest request;
    request.reference = g.main.MainWindow;
    request.title = get_string(TextId::ChangePictureTitle);
    request.pattern = "#?.(png|jpg|jpeg|iff|bmp|tif|tiff)";
    request.drawer = start_folder(program, FilePurpose::Picture);
    const gui::FileSelection selection = g.main.App->request_file(request);
    if (!selection.chosen() || selection.files.empty()) {
        return;
    }
    const std::string path = join_drawer_file(selection.drawer, selection.files.front());
    remember_chosen_file(program.request, FilePurpose::Picture, path);
    if (path.size() >= PicturePathSize) {
        show_error(g, {"The picture's file name is too long:", path});
        return;
    }
    // The old picture stays whole unless the new one was read.
    if (load_picture(program.pictures, g.attribute.colour, doc, path, doc.SelectedObject,
                     program.request.PictureError) != 0) {
        show_error(g, {"The picture cannot be read:", program.request.PictureError});
        return;
    }
    set_text(r.fill_picture, path);
    fit_box(doc, r, Layouts[0][0]);
    show_object_properties(g, doc, program.panel, doc.SelectedObject);
    show_page(program.page_view(), doc.SelectedObject);
}

}  // namespace

void plug_picture_commands(Program& program)
{
    program.commands.plug(CommandId::InsertPictures, [&program] { insert_pictures(program); });
    program.commands.plug(CommandId::ChangePicture, [&program] { change_picture(program); });
}

}  // namespace tivaro
