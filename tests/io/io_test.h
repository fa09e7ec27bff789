#pragma once
// The surroundings that loading and project tests share: a scratch folder that also holds the
// work folders, an empty document of the test's own, and an application that records the requesters, the gauge
// and the busy pointer it is asked to show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/commands/open_file.h"
#include "core/document.h"
#include "core/text_field.h"
#include "tests/platform/sys/scratch.h"
#include "tests/support/door_spies.h"
#include "tests/support/page_harness.h"

namespace tivaro::testing_support {

class IoTest : public testing::Test, public test::PageHarness {
protected:
    void SetUp() override
    {
        cache_ = std::make_unique<test::ScopedEnv>("XDG_CACHE_HOME", scratch_ / "cache");
        set_text(doc.ObjectTable[0].unit, "cm");

        test::DoorSpies::Calls& s = door_.calls;
        s.show_error = [this](const std::string& message) { errors_.push_back(message); };
        s.set_progress = [this](int percent) { progress_.push_back(percent); };
        s.set_busy = [this](bool busy) { busy_.push_back(busy); };
        s.show_object_properties = [this](int index) { shown_.push_back(index); };
    }

    void TearDown() override
    {
        renew_document(doc);
        clear_record(doc.ObjectTable[0]);
    }

    // A file of the test's own; folders on the way are made.
    std::string file(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = scratch_.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        test::write_file(path.string(), bytes);
        return path.string();
    }

    // The door, opened onto the recording windows.
    void load_file(const std::string& name, int index) { tivaro::load_file(doc, ed, door_, name, index); }
    int app_message_hook(const std::vector<std::string>& paths)
    {
        return tivaro::app_message_hook(doc, ed, door_, paths);
    }
    ReadRequest read_request() { return tivaro::read_request(doc, door_); }
    bool save_project(const std::string& name) { return tivaro::save_project(doc, door_, name); }
    bool load_project(const std::string& name) { return tivaro::load_project(doc, door_, name); }

    test::DoorSpies door_;
    test::ScratchFolder scratch_;
    std::unique_ptr<test::ScopedEnv> cache_;
    std::vector<std::string> errors_;
    std::vector<int> progress_;
    std::vector<bool> busy_;
    std::vector<int> shown_;
};

}  // namespace tivaro::testing_support
