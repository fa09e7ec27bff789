// A project opened as the user opens one: the input is the record file "doc.exe" of an archive
// that also holds two pictures, opened through the archiver into the document, shown in the
// attribute panel and the object list, and drawn.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "app/commands/app_services.h"
#include "app/commands/open_file.h"
#include "app/start_up/program.h"
#include "app/panel/attribute_panel.h"
#include "core/document.h"
#include "fuzz/support/fuzz_files.h"
#include "fuzz/support/fuzz_program.h"
#include "io/project_record_file.h"
#include "platform/sys/lha_archive.h"
#include "render/render_page.h"

using namespace tivaro;

namespace {

std::string fixture(const char* path)
{
    std::ifstream in(std::string(TIVARO_FUZZ_FIXTURES) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pictures a record file may name: "dot.png" and "six-pixels.gif".
const std::vector<LhaMember>& pictures()
{
    static const std::vector<LhaMember> members = {
        {"dot.png", fixture("io/fixtures/dot.png")},
        {"six-pixels.gif", fixture("platform/sys/fixtures/six-pixels.gif")},
    };
    return members;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string archive = (fuzz::private_folder() / "input.tvo").string();
    std::vector<LhaMember> members = pictures();
    members.push_back({RecordFileName, std::string(fuzz::as_text(data, size))});
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << encode_lha_archive(members);

    fuzz::renew_program_document();
    Program& program = fuzz::fuzzed_program();
    Document& doc = program.doc;
    load_file(program.doc, program.ed, program.door_windows(), archive, 0);
    fuzz::run_queued_input();
    // Each of the first objects in the panel, and the page of each drawn when the user can go
    // there.
    for (int i = 1; i <= doc.ObjectCount && i <= 8; ++i) {
        show_object_properties(program.gadgets, program.doc, program.panel, i);
        const int page = doc.ObjectTable[static_cast<std::size_t>(i)].page;
        if (page >= 1 && page <= 100) {
            doc.CurrentPage = page;
            render_page(doc, program.ed, program.page_image, program.text_work, doc.CurrentPage, i);
        }
    }
    fuzz::run_queued_input();
    return 0;
}
