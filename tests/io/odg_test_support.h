#pragma once
// Test support for the OpenOffice Draw import: documents written as XML in the test, the
// application's windows replaced by recorders, a document of the test's own, emptied after.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "io/odg_import.h"
#include "io/odg_state.h"
#include "tests/support/door_spies.h"
#include "tests/support/page_harness.h"

namespace tivaro::test {

// "content.xml" of a drawing with these automatic styles and these elements on one page
// (the elements may close the page and open further ones themselves).
std::string odg_content(std::string_view styles, std::string_view shapes);

// "styles.xml" with these elements in its styles.
std::string odg_styles(std::string_view elements);

// What the import told the application.
struct ServiceLog {
    std::vector<std::string> errors;
    std::vector<std::string> notices;
    std::vector<std::string> meta;  // the five texts of the last set_meta_data
    std::string page_width;
    std::string page_height;
    int page_size_applied = 0;
    std::vector<int> progress;
    std::vector<std::string> pictures;  // paths handed to the picture reader
};

class OdgTest : public testing::Test, public PageHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Imports the members as if unpacked into folder_ (no unpacker involved).
    void import_members(const std::string& content, const std::string& styles = {}, const std::string& meta = {});
    // Opens the document with the unpacker as the program does, through its door.
    void import_odg(const std::string& document, const std::string& unpacker);
    // Imports content made by odg_content from the styles and shapes.
    void import_shapes(std::string_view styles, std::string_view shapes);

    ObjectRecord& object(int index) { return doc.ObjectTable[index]; }
    // The text that records first..last show, as a reader sees it: their lines by where their
    // baselines stand, top to bottom, the frames of one line joined left to right.
    std::string shown_text(int first, int last);

    // The last import of members, as it stood at its end.
    tivaro::OdgImport odg;
    ServiceLog log_;
    DoorSpies door_;
    std::string folder_;
};

}  // namespace tivaro::test
