#pragma once
// A small application for tests: one window whose root group takes the gadgets of the test,
// the headless back end and the driver. Gadgets are added before start(), which puts the window
// into the application and opens it.

#include <memory>

#include <gtest/gtest.h>

#include "isolated_folders.h"
#include "platform/gui/application.h"
#include "platform/gui/headless_back_end.h"
#include "platform/gui/test_driver.h"

namespace tivaro::gui::testing {

inline SettingsLocations locations_in(const std::filesystem::path& folder)
{
    return {folder / "current" / "Test.prefs", folder / "persistent" / "Test.prefs",
            folder / "persistent" / "Test.windows"};
}

inline ApplicationInfo test_info()
{
    return {"Test", "$VER: Test 1.0 (01.01.2024)", "(c) nobody", "nobody", "a test", "Test"};
}

class ModelTest : public ::testing::Test {
protected:
    ModelTest()
        : folder(fresh_folder("model")),
          app(std::make_unique<Application>(test_info(), back_end, locations_in(folder))), driver(*app, back_end)
    {
        auto root_group = std::make_unique<Group>();
        root = root_group.get();
        pending_window = std::make_unique<Window>("Test window", std::move(root_group));
        window = pending_window.get();
    }

    template <class T>
    T* add(std::unique_ptr<T> gadget)
    {
        return root->add(std::move(gadget));
    }

    void start()
    {
        app->add_window(std::move(pending_window));
        window->open();
    }

    // All queued return IDs, taken from the queue.
    std::vector<ReturnId> drain()
    {
        std::vector<ReturnId> ids;
        for (ReturnId id = app->input(); id != ReturnIdNone; id = app->input())
            ids.push_back(id);
        return ids;
    }

    std::filesystem::path folder;
    HeadlessBackEnd back_end;
    std::unique_ptr<Application> app;
    TestDriver driver;
    Group* root = nullptr;
    Window* window = nullptr;
    std::unique_ptr<Window> pending_window;
};

}  // namespace tivaro::gui::testing
