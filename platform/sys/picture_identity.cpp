/*
 * Gives SHA-256 identities of bytes and files through OpenSSL's EVP digest, and stamps of files
 * from stat: device, inode, size and the modified and changed times in nanoseconds. IdentityDigest
 * owns one EVP context. update may be called any number of times before hex finalises it once.
 * bytes_identity and file_identity each use a new digest. Any OpenSSL failure throws
 * std::runtime_error.
 */
#include "platform/sys/picture_identity.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tivaro {

namespace {

long long nanoseconds(const timespec& t)
{
    // Seconds and the nanosecond part are joined into one count, so two times within the same
    // second still differ.
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

FileStamp stamp_of(const struct stat& status)
{
    return FileStamp{static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
                     static_cast<long long>(status.st_size), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

}  // namespace

// OpenSSL's digest uses the processor's SHA instructions where it has them: several times the
// speed of a portable one, which counts when a project of a hundred photographs is opened.
IdentityDigest::IdentityDigest() : context_(EVP_MD_CTX_new())
{
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
}

void IdentityDigest::update(std::string_view bytes)
{
    if (EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
}

std::string IdentityDigest::hex()
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context_.get(), digest.data(), &size) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    // Each byte gives two lowercase hex digits, high half first, so SHA-256's 32 bytes make 64
    // characters.
    for (unsigned int i = 0; i < size; ++i) {
        text += Digits[digest[i] >> 4];
        text += Digits[digest[i] & 0xF];
    }
    return text;
}

void IdentityDigest::Release::operator()(EVP_MD_CTX* context) const
{
    EVP_MD_CTX_free(context);
}

std::optional<FileStamp> file_stamp(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return stamp_of(status);
}

std::optional<FileStamp> descriptor_stamp(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    return stamp_of(status);
}

std::string bytes_identity(std::string_view bytes)
{
    IdentityDigest digest;
    digest.update(bytes);
    return digest.hex();
}

std::string file_identity(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return {};
    }
    IdentityDigest digest;
    // Reads one mebibyte at a time, so a large file is never held whole.
    std::vector<char> piece(std::size_t{1} << 20);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // The last read may fill the buffer only partly and sets eof; gcount gives what came, so
        // that last piece is still digested before the loop ends.
        digest.update(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Eof and fail after the last short read are the normal end; only bad marks a read that
    // failed.
    if (in.bad()) {
        error = "the file could not be read to its end";
        return {};
    }
    return digest.hex();
}

}  // namespace tivaro
