// String catalogs: a catalog file of the user's language, read (or refused with a reason),
// written back the same, and used for the program's texts: the labels and menus localised and
// the whole GUI built with them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/start_up/build_gui.h"
#include "app/start_up/catalog.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/localize_gui.h"
#include "app/start_up/program.h"
#include "fuzz/support/fuzz_files.h"
#include "platform/gui/headless_back_end.h"
#include "platform/sys/catalog_file.h"
#include "platform/sys/paths.h"

using namespace tivaro;

namespace {

namespace fs = std::filesystem;

const fs::path& catalog_folder()
{
    // Computed once. The catalogs/xx folder below it matches the LANGUAGE=xx that
    // LLVMFuzzerInitialize sets.
    static const fs::path folder = fuzz::private_folder() / "program";
    return folder;
}

void check_round_trip(const std::string& path)
{
    StringCatalog catalog;
    // A refused catalog must leave catalog.strings empty.
    if (!read_catalog_file(path, catalog)) {
        fuzz::expect(catalog.strings.empty(), "a refused catalog leaves no strings");
        return;
    }
    // The copy goes to its own file, so the input's catalog stays in place for open_catalog_in.
    const std::string copy = (fuzz::private_folder() / "copy.catalog").string();
    fuzz::expect(static_cast<bool>(write_catalog_file(copy, catalog)), "a catalog read can be written");
    StringCatalog again;
    fuzz::expect(static_cast<bool>(read_catalog_file(copy, again)), "a written catalog reads back");
    // Version, revision and strings must all survive the write and the second read.
    fuzz::expect(again.version == catalog.version && again.revision == catalog.revision &&
                     again.strings == catalog.strings,
                 "a written catalog reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The language folder is made once, before any input, so each input only has to write its
    // file.
    fs::create_directories(catalog_folder() / "catalogs" / "xx");
    ::setenv("LANGUAGE", "xx", 1);
    build_icon_paths(program_directory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Each input overwrites the previous one as the catalog of language xx, truncated first.
    const std::string path = (catalog_folder() / "catalogs" / "xx" / "Tivaro.catalog").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << fuzz::as_text(data, size);
    check_round_trip(path);

    // The labels are localised and the GUI is built only when open_catalog_in returns 1.
    if (open_catalog_in(catalog_folder().string(), "Tivaro.catalog", 1, 1) == 1) {
        localize_gui();
        // Each number from -1 to 200 must give a non-null text, whatever the input's catalog
        // holds.
        for (int number = -1; number <= 200; ++number) {
            fuzz::expect(get_string(number) != nullptr, "every string number gives a text");
        }
        // The headless back end and settings folders under the catalog folder keep the build
        // inside the fuzzer's private folder. The application is destroyed at the end of this
        // block, before the catalog closes.
        Program program;
        gui::HeadlessBackEnd back_end;
        const ApplicationOwner app =
            build_application(program, back_end,
                              gui::SettingsLocations{catalog_folder() / "current", catalog_folder() / "persistent",
                                                     catalog_folder() / "windows"});
    }
    // Runs for every input, whether or not the catalog opened.
    close_catalog();
    // The labels point into the catalog: back to the built-in texts.
    localize_gui();
    return 0;
}
