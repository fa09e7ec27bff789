// LHA archives of any program: extracted into a folder (only plain file names written), and
// read as members, which written into an archive of ours read back the same.

#include <cstddef>
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::MemoryFile file;
    static fuzz::MemoryFile copy;
    static const auto folder = fuzz::private_folder() / "extracted";
    const std::string& path = file.write(fuzz::as_text(data, size));

    fuzz::empty_folder(folder);
    std::vector<std::string> refused;
    extract_lha_archive(path, folder.string(), &refused);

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
