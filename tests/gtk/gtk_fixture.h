#pragma once
// An application on the GTK back end with one window for the gadgets of a test. Tests skip when
// there is no display (scripts/test.sh runs them under Xvfb).

#include <memory>

#include <gtest/gtest.h>

#include "../platform/gui/model_fixture.h"
#include "platform/gui/gtk/gtk_back_end.h"
#include "platform/gui/gtk/peer.h"
#include "real_input.h"

namespace tivaro::gui::testing {

class GtkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display_available())
            GTEST_SKIP() << "no display to open windows on (the suite runs them under xvfb-run)";
        folder = fresh_folder("gtk");
        back_end = std::make_unique<GtkBackEnd>();
        app = std::make_unique<Application>(test_info(), *back_end, locations_in(folder));
        auto root_group = std::make_unique<Group>();
        root = root_group.get();
        pending_window = std::make_unique<Window>("Tivaro test window", std::move(root_group));
        window = pending_window.get();
    }

    void TearDown() override
    {
        app.reset();
        pump();
    }

    template <class T>
    T* add(std::unique_ptr<T> gadget)
    {
        return root->add(std::move(gadget));
    }

    // Puts the window into the application, opens it at a known place and waits until it shows.
    void start(int left = 40, int top = 40)
    {
        app->add_window(std::move(pending_window));
        window->set_position(left, top);
        window->open();
        ASSERT_TRUE(wait_until_shown(top_level()));
    }

    GtkWidget* top_level() const { return gtk::widget_of(*window); }
    static GtkWidget* widget(const Object& object) { return gtk::widget_of(object); }

    // Waits for the next return ID and takes it (0 when none came in time).
    ReturnId next_id()
    {
        if (!pump_until([&] { return app->has_input(); }))
            return ReturnIdNone;
        return app->input();
    }

    // Everything queued now.
    std::vector<ReturnId> drain()
    {
        pump();
        std::vector<ReturnId> ids;
        while (app->has_input())
            ids.push_back(app->input());
        return ids;
    }

    std::filesystem::path folder;
    std::unique_ptr<GtkBackEnd> back_end;
    std::unique_ptr<Application> app;
    Group* root = nullptr;
    std::unique_ptr<Window> pending_window;
    Window* window = nullptr;
};

}  // namespace tivaro::gui::testing
