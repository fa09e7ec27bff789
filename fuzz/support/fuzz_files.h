#pragma once
// Files for the fuzz targets whose readers take a path: the input kept in a file that lives in
// memory, and a private folder for what a reader writes. Nothing of a run reaches the user's
// folders: the XDG folders and HOME point into the private folder too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tivaro::fuzz {

// The bytes as a file in memory, readable by path ("/proc/self/fd/N"). One file serves every
// input of a run: each write replaces what the last one left.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the file's contents and returns its path.
    const std::string& write(std::string_view bytes);
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// The folder of this fuzzing process, made on first use and removed at exit; HOME and the XDG
// folders point into it from then on.
const std::filesystem::path& private_folder();

// Empties a folder (made when missing), so that each input starts from nothing.
void empty_folder(const std::filesystem::path& folder);

// A broken promise of a reader (a round trip that does not hold): said on standard error, and
// the run ends as a crash, so that libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& why);

inline void expect(bool holds, const char* promise)
{
    if (!holds) {
        fail(promise);
    }
}

// The input as a text.
inline std::string_view as_text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tivaro::fuzz
