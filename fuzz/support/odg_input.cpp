/*
 * Splits a fuzz input into the Draw document's members, and prepares once per process the folder
 * those members are unpacked into, with two pictures copied from the fixtures.
 */
#include "fuzz/support/odg_input.h"

#include <string_view>

#include "fuzz/support/fuzz_files.h"

namespace tivaro::fuzz {

namespace fs = std::filesystem;

OdgMembers odg_members(const std::uint8_t* data, std::size_t size)
{
    OdgMembers members;
    members.folder = odg_folder();
    std::string_view rest = as_text(data, size);
    std::string* const texts[] = {&members.content, &members.styles, &members.meta};
    bool* const present[] = {nullptr, &members.has_styles, &members.has_meta};
    // Zero-ended pieces fill content, styles and meta in turn, and content has no presence flag; a
    // piece is taken only while bytes remain, so "a\0" gives content alone.
    for (std::size_t i = 0; i < 3 && !rest.empty(); ++i) {
        const std::size_t end = rest.find('\0');
        *texts[i] = rest.substr(0, end);
        if (present[i] != nullptr) {
            *present[i] = true;
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return members;
}

const fs::path& odg_folder()
{
    // Built by the static initializer on the first call; later calls return the same path without
    // copying again.
    static const fs::path folder = [] {
        const fs::path made = private_folder() / "odg";
        fs::create_directories(made / "Pictures");
        const fs::path fixtures = TIVARO_FUZZ_FIXTURES;
        fs::copy_file(fixtures / "io/fixtures/dot.png", made / "Pictures/dot.png");
        fs::copy_file(fixtures / "platform/sys/fixtures/six-pixels.gif", made / "Pictures/six-pixels.gif");
        return made;
    }();
    return folder;
}

}  // namespace tivaro::fuzz
