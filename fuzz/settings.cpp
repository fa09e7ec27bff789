// The settings store: a settings file read line by line (unreadable lines skipped), written
// back the same, the same bytes read as window places, and the settings applied to the
// program's gadgets with every handler they reach run.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "app/start_up/program.h"
#include "app/start_up/settings.h"
#include "app/windows/gadgets.h"
#include "fuzz/support/fuzz_files.h"
#include "fuzz/support/fuzz_program.h"
#include "platform/gui/settings_store.h"

using namespace tivaro;

namespace {

namespace fs = std::filesystem;

void check_round_trips(const fs::path& file)
{
    const fs::path copy = fuzz::private_folder() / "copy.prefs";
    if (const auto values = gui::read_settings_file(file)) {
        fuzz::expect(gui::write_settings_file(copy, *values), "settings read can be written");
        const auto again = gui::read_settings_file(copy);
        fuzz::expect(again && *again == *values, "written settings read back the same");
    }
    const gui::WindowPlaces places = gui::read_window_places(file);
    fuzz::expect(gui::write_window_places(copy, places), "window places read can be written");
    fuzz::expect(gui::read_window_places(copy) == places, "written window places read back the same");
}

void apply(const std::string& bytes)
{
    std::ofstream(fuzz::settings_file(), std::ios::binary | std::ios::trunc) << bytes;
    apply_settings(fuzz::fuzzed_program());
    fuzz::run_queued_input();
}

// The settings of a fresh program, so that every input starts from them.
const std::string& fresh_settings()
{
    static const std::string bytes = [] {
        Gadgets& g = fuzz::fuzzed_program().gadgets;
        g.main.App->save_settings(gui::SettingsScope::Current);
        std::ifstream in(fuzz::settings_file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_program();
    fresh_settings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::renew_program_document();
    apply(fresh_settings());
    const std::string bytes(fuzz::as_text(data, size));
    apply(bytes);
    check_round_trips(fuzz::settings_file());
    return 0;
}
