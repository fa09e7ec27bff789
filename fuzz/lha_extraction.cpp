// LHA archives of any program: extracted into a folder (only plain files written, only there),
// and read as members, which written into an archive of ours read back the same; an archive of
// no members included.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fuzz/support/fuzz_files.h"
#include "platform/sys/lha_archive.h"

using namespace tivaro;

namespace {

bool same_files(const std::vector<LhaMember>& a, const std::vector<LhaMember>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].data != b[i].data) {
            return false;
        }
    }
    return true;
}

// Nothing in the fenced folder but plain files directly in the extraction folder: no member
// landed beside it or above it, none as a folder, a link or a device.
bool only_plain_files_inside(const std::filesystem::path& fence, const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(fence, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path& path = it->path();
        if (path == folder) {
            continue;
        }
        if (path.parent_path() != folder || !fs::is_regular_file(it->symlink_status(ec))) {
            return false;
        }
    }
    return !ec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::MemoryFile file;
    static fuzz::MemoryFile copy;
    static const auto fence = fuzz::private_folder() / "fence";
    static const auto folder = fence / "extracted";
    const std::string& path = file.write(fuzz::as_text(data, size));

    fuzz::empty_folder(fence);
    fuzz::empty_folder(folder);
    std::vector<std::string> refused;
    extract_lha_archive(path, folder.string(), &refused);
    fuzz::expect(only_plain_files_inside(fence, folder), "nothing is written outside the folder extracted into");

    std::vector<LhaMember> members;
    if (!read_lha_archive(path, members)) {
        return 0;
    }
    std::vector<LhaMember> again;
    fuzz::expect(static_cast<bool>(read_lha_archive(copy.write(encode_lha_archive(members)), again)),
                 "an archive we write from what we read can be read");
    fuzz::expect(same_files(members, again), "an archive we write holds the members read, byte for byte");
    return 0;
}
