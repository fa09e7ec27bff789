// The OpenOffice Draw import from its three members to the objects of the document, with the
// application's services left at their defaults (no pictures, no windows).

#include <cstddef>
#include <cstdint>

#include "app/commands/open_file.h"
#include "core/document.h"
#include "fuzz/support/odg_input.h"
#include "io/odg_import.h"
#include "tests/support/door_spies.h"

using namespace tivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The document the objects go into, kept from one input to the next as a run keeps its own.
    static Document doc;
    renew_document(doc);
    OdgImport odg;
    ImportResult result = import_odg_members(odg, fuzz::odg_members(data, size));
    test::DoorSpies windows;
    commit_draw_document(doc, windows, result);
    return 0;
}
