// The "Attribute" window: the object list at the top, and below it the register of the five
// pages that show and edit the selected object.

#include "app/start_up/label_arrays.h"
#include "app/start_up/program.h"
#include "app/windows/attribute_pages.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"

namespace tivaro {

namespace {

// Five columns, a bar after each of the first four.
constexpr const char* ObjectListColumns = "BAR,BAR,BAR,BAR,";

std::unique_ptr<gui::Group> object_list_frame(AttributeWindowGadgets& g)
{
    auto list = std::make_unique<gui::List>();
    list->set(gui::Attr::Frame, static_cast<std::int64_t>(gui::FrameKind::InputList));
    list->set_column_format(ObjectListColumns);
    name_gadget(g.ObjectList, list.get());
    auto view = std::make_unique<gui::Listview>(std::move(list), false);
    name_gadget(g.ObjectListview, view.get());

    auto frame = group_frame(TextId::ObjectListFrame);
    name_gadget(g.ObjectListPopup,
                frame->add(std::make_unique<gui::PopObject>(
                    std::make_unique<gui::StringGadget>(),
                    std::make_unique<gui::ImageButton>(gui::BuiltinImage::RadioButton), std::move(view))));
    return frame;
}

}  // namespace

std::unique_ptr<gui::Window> build_attribute_window(AttributeWindowGadgets& g, const Program& program)
{
    auto pages = std::make_unique<gui::Register>(
        std::vector<std::string>(AttributePageTitles.begin(), AttributePageTitles.end()));
    pages->set_frame(gui::FrameKind::Group);
    name_gadget(g.AttributeRegister, pages.get());
    // Page numbers 0 to 4, in the order of the titles.
    pages->add(build_info_page(g.info));
    pages->add(build_transformation_page(g.transformation, program.doc));
    pages->add(build_linestyle_page(g.linestyle));
    pages->add(build_colour_page(g.colour, program));
    pages->add(build_matrix_page(g.matrix));

    auto root = vertical_group();
    root->set_short_help("you can see and edit the whole attributes of a object and the decument.");
    root->add(object_list_frame(g));
    root->add(std::move(pages));

    auto window = make_window({"Attribute"}, std::move(root));
    window->set(gui::Attr::BorderRight, 1);
    window->set(gui::Attr::BorderBottom, 1);
    window->set_window_id(gui::make_window_id('T', 'I', 'V', 'A'));
    name_gadget(g.AttributeWindow, window.get());
    return window;
}

}  // namespace tivaro
