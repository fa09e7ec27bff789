/*
 * Builds the two shapes in a Document of its own, copies its used object records out of the object
 * table, and writes them as one record file packed into an LHA archive at folder/shapes.tvo.
 */
#include "sample_project.h"

#include <fstream>
#include <vector>

#include "core/document.h"
#include "io/project_record_file.h"
#include "platform/sys/lha_archive.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {

std::string write_shapes_project(const std::filesystem::path& folder)
{
    Document doc;
    test::fill_with(test::add_rectangle(doc, 60, 60, 200, 100), 220, 30, 30);
    test::fill_with(test::add_circle(doc, 320, 300, 120), 30, 30, 220);
    // The records start at index 1, so the copy skips slot 0 and takes ObjectCount records after
    // it.
    const std::vector<ObjectRecord> objects(doc.ObjectTable.begin() + 1, doc.ObjectTable.begin() + 1 + doc.ObjectCount);
    const std::filesystem::path path = folder / "shapes.tvo";
    std::ofstream(path, std::ios::binary)
        << encode_lha_archive({{RecordFileName, write_record_file(objects, {"595", "842"}, 0)}});
    return path.string();
}

}  // namespace tivaro::gui::testing
