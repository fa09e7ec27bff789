// A project opened as the user opens one once its archive is unpacked: the input is the record
// file "doc.exe", unpacked beside two pictures, read into the document, shown in the attribute
// panel and the object list, and drawn. The archiver's own reading is fuzzed by lha_extraction;
// running it for every input would cost more than all the rest.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/app_services.h"
#include "app/commands/open_file.h"
#include "app/panel/attribute_panel.h"
#include "app/start_up/program.h"
#include "core/document.h"
#include "fuzz/support/fuzz_files.h"
#include "fuzz/support/fuzz_program.h"
#include "io/project_record_file.h"
#include "platform/sys/work_folder.h"

using namespace tivaro;

namespace {

std::string fixture(const char* path)
{
    std::ifstream in(std::string(TIVARO_FUZZ_FIXTURES) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pictures a record file may name, each with its file's bytes.
struct Picture {
    const char* name;
    std::string bytes;
};

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> files = {
        {"dot.png", fixture("io/fixtures/dot.png")},
        {"six-pixels.gif", fixture("platform/sys/fixtures/six-pixels.gif")},
    };
    return files;
}

void write_file(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::renew_program_document();
    Program& program = fuzz::fuzzed_program();
    Document& doc = program.doc;
    // The project's files as the archiver leaves them in a fresh folder.
    StagingFolder staging(WorkFolder::Load);
    if (!staging.valid()) {
        fuzz::fail("no folder to unpack into: " + staging.error());
    }
    for (const Picture& picture : pictures()) {
        write_file(staging.path() / picture.name, picture.bytes);
    }
    write_file(staging.path() / RecordFileName, fuzz::as_text(data, size));
    load_unpacked_project_file(program.doc, program.ed, program.door_windows(), staging, "input.tvo");
    fuzz::run_queued_input();
    // Each of the first objects in the panel, and the page of each drawn when the user can go
    // there.
    for (int i = 1; i <= doc.ObjectCount && i <= 8; ++i) {
        show_object_properties(program.gadgets, program.doc, program.panel, i);
        const int page = doc.ObjectTable[static_cast<std::size_t>(i)].page;
        if (page >= 1 && page <= 100) {
            doc.CurrentPage = page;
            fuzz::render_page_within_bound(doc.CurrentPage, i);
        }
    }
    fuzz::run_queued_input();
    return 0;
}
