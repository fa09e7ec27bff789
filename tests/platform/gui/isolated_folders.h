#pragma once
// Every test of the GUI model runs with the XDG folders pointed at a fresh temporary folder, so
// no test reads or writes the real user's settings.

#include <filesystem>

namespace tivaro::gui::testing {

// The temporary folder of this test process (made at start-up, removed at exit).
const std::filesystem::path& isolated_root();

// A new empty folder inside it.
std::filesystem::path fresh_folder(const char* name);

}  // namespace tivaro::gui::testing
