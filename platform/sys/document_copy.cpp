/*
 * Makes the document's private copy of a placed picture file. copy_for_document opens the source
 * and creates a file with a unique name in the pictures work folder. It fills that file either by
 * a FICLONE reflink or by reading and writing 1 MiB pieces, and it digests the bytes along the
 * way. From its creation the copy is owned by a shared PlacedCopy whose destructor unlinks the
 * file, so every failing return removes the half-made copy.
 */
#include "platform/sys/document_copy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/sys/file_descriptor.h"
#include "platform/sys/regular_file.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 20;

// A copy in the work folder, removed when the last picture that shows it goes.
class PlacedCopy final : public DocumentCopy {
public:
    PlacedCopy(std::string path, std::string placed_from) : path_(std::move(path)), placed_from_(std::move(placed_from))
    {
    }
    // Unlinking on destruction ties the file's life to its last shared owner.
    ~PlacedCopy() override { ::unlink(path_.c_str()); }
    PlacedCopy(const PlacedCopy&) = delete;
    PlacedCopy& operator=(const PlacedCopy&) = delete;

    const std::string& path() const override { return path_; }
    const std::string& placed_from() const override { return placed_from_; }

private:
    std::string path_;
    std::string placed_from_;
};

// The copy's name keeps the extension of the file placed (readers of some kinds look at it),
// when it is a plain one.
std::string extension_of(const std::string& path)
{
    // extension() keeps the leading dot, and at most five characters may follow it: "photo.jpeg"
    // keeps ".jpeg", while "x.backup1" (8 characters) and "a.j-pg" (not alphanumeric) give an
    // empty extension.
    std::string extension = std::filesystem::path(path).extension().string();
    const bool plain =
        extension.size() <= 6 && std::all_of(extension.begin() + (extension.empty() ? 0 : 1), extension.end(),
                                             [](unsigned char c) { return std::isalnum(c) != 0; });
    return plain ? extension : std::string();
}

bool write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        // Interrupted writes are retried; a write of zero bytes counts as a failure, since looping
        // on it could never finish.
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Reads from fd to its end, handing each piece to take; false on a read error.
template <typename Take>
bool read_pieces(int fd, Take take)
{
    // One 1 MiB buffer is reused for every piece.
    std::vector<char> piece(PieceBytes);
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!take(std::string_view(piece.data(), static_cast<std::size_t>(got)))) {
            return false;
        }
    }
}

}  // namespace

std::optional<CopiedFile> copy_for_document(const std::string& path, std::string& why)
{
    const FileDescriptor placed = open_regular_file(path, why);
    if (placed.get() < 0) {
        return std::nullopt;
    }
    const std::optional<FileStamp> before = descriptor_stamp(placed.get());
    std::string error;
    const std::optional<std::filesystem::path> folder = work_folder(WorkFolder::Pictures, &error);
    // When the stamp of the open file could not be taken, the cause is read from errno; otherwise
    // it is the work folder's own error text.
    if (!before || !folder) {
        why = before ? error : std::string(std::strerror(errno));
        return std::nullopt;
    }
    const std::string extension = extension_of(path);
    std::string pattern = (*folder / ("placed-XXXXXX" + extension)).string();
    // mkostemps replaces the six X characters in place, so it needs a writable, zero-terminated
    // copy of the pattern; the suffix length keeps the extension after them.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const FileDescriptor copied(::mkostemps(name.data(), static_cast<int>(extension.size()), O_CLOEXEC));
    if (copied.get() < 0) {
        why = "no copy could be made in " + folder->string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    CopiedFile result;
    // Owned before any byte is copied, so that each later return destroys it and removes the file.
    result.copy = std::make_shared<PlacedCopy>(name.data(), path);

    IdentityDigest digest;
    bool whole = false;
    // After a reflink the copy already holds the bytes, so the digest is taken by reading the copy
    // itself from its start. Otherwise the source is read once, and each piece is digested and
    // then written.
    if (::ioctl(copied.get(), FICLONE, placed.get()) == 0) {
        whole = read_pieces(copied.get(), [&](std::string_view piece) {
            digest.update(piece);
            return true;
        });
    } else {
        whole = read_pieces(placed.get(), [&](std::string_view piece) {
            digest.update(piece);
            return write_all(copied.get(), piece.data(), piece.size());
        });
    }
    if (!whole) {
        // EIO is reported when errno is zero at this point.
        why = std::strerror(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    // The stamp is taken again after reading; a different stamp means the source changed during
    // the copy, and the digest may then match neither file.
    if (descriptor_stamp(placed.get()) != before) {
        why = "the file changed while it was read";
        return std::nullopt;
    }
    // Nothing writes to the copy again.
    if (::fchmod(copied.get(), S_IRUSR) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    const std::optional<FileStamp> stamp = descriptor_stamp(copied.get());
    // A copy whose size differs from the source's size when it was opened is not whole.
    if (!stamp || stamp->size != before->size) {
        why = "no whole copy could be made";
        return std::nullopt;
    }
    result.placed_stamp = *before;
    result.stamp = *stamp;
    result.identity = digest.hex();
    return result;
}

}  // namespace tivaro
