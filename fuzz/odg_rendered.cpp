// The OpenOffice Draw import into the whole program: pictures loaded, the page size applied
// through the "Size" window, the objects listed, and every page the user can reach that holds
// an imported object drawn.

#include <cstddef>
#include <cstdint>
#include <set>

#include "app/commands/app_services.h"
#include "app/commands/open_file.h"
#include "app/start_up/program.h"
#include "core/document.h"
#include "fuzz/support/fuzz_program.h"
#include "fuzz/support/odg_input.h"
#include "io/odg_import.h"

using namespace tivaro;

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
    OdgImport odg(read_request(doc, program.door_windows()));
    ImportResult result = import_odg_members(odg, fuzz::odg_members(data, size));
    commit_draw_document(doc, program.door_windows(), result);
    fuzz::run_queued_input();
    std::set<int> pages;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        const int page = doc.ObjectTable[static_cast<std::size_t>(i)].page;
        if (page >= 1 && page <= 100) {
            pages.insert(page);
        }
    }
    pages.insert(1);
    for (const int page : pages) {
        doc.CurrentPage = page;
        fuzz::render_page_within_bound(doc.CurrentPage, 0);
    }
    fuzz::run_queued_input();
    return 0;
}
