/*
 * Builds the whole GUI headless for each test and takes it down again afterwards. The constructor
 * follows start-up order: a fresh program state, the icon paths, and the application with its
 * settings files in the test's own folder. It then adds the notifications and the GUI's own
 * handlers, creates the driver, and finally routes page redraws through shown_pages to the canvas.
 * reset_document and follow_pages_in_the_object_list each switch the spy page view that the
 * program's services use, so they are meant to be called after construction. The free helpers read
 * labels as shown and walk the object trees of the windows.
 */
#include "gui_fixture.h"

#include "app/commands/dispatch.h"
#include "app/commands/gui_handlers.h"
#include "app/commands/notifications.h"
#include "app/panel/object_list.h"
#include "app/start_up/icon_paths.h"
#include "canvas/canvas.h"
#include "core/document.h"
#include "isolated_folders.h"
#include "platform/gui/text_engine.h"
#include "platform/sys/paths.h"
#include "tests/support/fresh_state.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {

std::filesystem::path fresh_test_folder(const char* name)
{
    return gui::testing::fresh_folder(name);
}

// folder is declared before program and app, so it holds its fresh path before the settings
// locations below are built from it.
GuiTest::GuiTest() : folder(fresh_test_folder("gui"))
{
    // The document and editing state are reset before build_application runs, so the windows are
    // built over a clean state.
    test::fresh_state(program.doc, program.ed);
    build_icon_paths(program_directory());
    // Each test gets a fresh folder, so settings and window places written by one test are not
    // read by the next.
    app = build_application(program, back_end,
                            gui::SettingsLocations{folder / "current" / "Tivaro.prefs",
                                                   folder / "persistent" / "Tivaro.prefs",
                                                   folder / "persistent" / "Tivaro.windows"});
    install_notifications(program);
    plug_gui_handlers(program);
    // The driver keeps the application and back end it is given, so it is made after both and
    // reset first in the destructor.
    driver = std::make_unique<gui::TestDriver>(*app, back_end);
    // The canvas pointer is checked on every call, because a redraw can be asked for while
    // g.main.Canvas is null.
    shown_pages.on_redraw = [this] {
        if (g.main.Canvas != nullptr) {
            g.main.Canvas->redraw_page();
        }
    };
    shown_pages.on_redraw_part = [this](const cairo_region_t* changed) {
        if (g.main.Canvas != nullptr) {
            g.main.Canvas->redraw_page_part(changed);
        }
    };
    // From here until reset_document or follow_pages_in_the_object_list runs, the services draw
    // rendered pages on the canvas through shown_pages.
    program.services.put_page_view_in_place(&shown_pages);
}

void GuiTest::reset_document()
{
    test::reset_document(doc, ed, program.page_image);
    // rendered_pages is given no callbacks anywhere in this fixture, so pages are only rendered
    // into program.page_image.
    program.services.put_page_view_in_place(&rendered_pages);
}

void GuiTest::follow_pages_in_the_object_list()
{
    // Each rendered page now refreshes the object list, while the full redraw becomes a no-op and
    // the part redraw is cleared, so the canvas is no longer drawn.
    shown_pages.on_page_rendered = [this] { refresh_object_list(g, program.doc, program.ed, program.panel); };
    shown_pages.on_redraw = [this] {};
    shown_pages.on_redraw_part = nullptr;
    program.services.put_page_view_in_place(&shown_pages);
}

GuiTest::~GuiTest()
{
    // Teardown runs in the reverse of construction: the driver goes before the application it
    // drives.
    driver.reset();
    app.reset();
    g.attribute.AttributeWindowOpen = 0;
}

std::vector<gui::ReturnId> GuiTest::drain()
{
    std::vector<gui::ReturnId> ids;
    // Each input() call removes one ID, so the returned vector keeps queue order and the queue
    // ends empty.
    while (app->has_input())
        ids.push_back(app->input());
    return ids;
}

void GuiTest::open_all_windows()
{
    for (gui::Window* window : app->windows())
        window->open();
}

std::string shown(const std::string& text)
{
    return gui::plain_text(text);
}

const gui::Object* next_sibling(const gui::Object& object)
{
    const gui::Object* parent = object.parent();
    if (!parent)
        return nullptr;
    const auto& children = parent->children();
    // The loop stops one short of the end, so the last child yields null, and so does an object
    // not found among its parent's children.
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        if (children[i].get() == &object)
            return children[i + 1].get();
    }
    return nullptr;
}

std::vector<gui::Object*> all_objects(gui::Application& app)
{
    std::vector<gui::Object*> objects;
    for (gui::Window* window : app.windows())
        window->for_each([&](gui::Object& o) { objects.push_back(&o); });
    return objects;
}

}  // namespace tivaro::app_testing
