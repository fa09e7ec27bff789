#include "platform/sys/picture_identity.h"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace tivaro {

namespace {

struct ChecksumRelease {
    void operator()(GChecksum* checksum) const { g_checksum_free(checksum); }
};
using ChecksumHolder = std::unique_ptr<GChecksum, ChecksumRelease>;

void update(GChecksum* checksum, std::string_view bytes)
{
    // g_checksum_update takes a signed length: feed it in pieces that always fit.
    constexpr std::size_t Piece = std::size_t{1} << 30;
    for (std::size_t at = 0; at < bytes.size(); at += Piece) {
        const std::string_view piece = bytes.substr(at, Piece);
        g_checksum_update(checksum, reinterpret_cast<const guchar*>(piece.data()), static_cast<gssize>(piece.size()));
    }
}

long long nanoseconds(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

std::optional<FileStamp> file_stamp(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
                     static_cast<long long>(status.st_size), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

std::string bytes_identity(std::string_view bytes)
{
    ChecksumHolder checksum(g_checksum_new(G_CHECKSUM_SHA256));
    update(checksum.get(), bytes);
    return g_checksum_get_string(checksum.get());
}

std::string file_identity(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return {};
    }
    ChecksumHolder checksum(g_checksum_new(G_CHECKSUM_SHA256));
    std::vector<char> piece(std::size_t{1} << 20);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        update(checksum.get(), std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) {
        error = "the file could not be read to its end";
        return {};
    }
    return g_checksum_get_string(checksum.get());
}

}  // namespace tivaro
