#pragma once
// What tells picture files apart by what they hold: a SHA-256 digest of the bytes, in hex, the
// same for every file with the same bytes wherever it lies and whatever it is called.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace tivaro {

// The identity of bytes that come in pieces, as bytes_identity gives it of them all.
class IdentityDigest {
public:
    IdentityDigest();
    void update(std::string_view bytes);
    // The identity of every piece given; the digest is spent.
    std::string hex();

private:
    struct Release {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Release> context_;
};

std::string bytes_identity(std::string_view bytes);

// The identity of a file's bytes, read from disk in pieces; empty, with error set (naming
// neither the file nor the operation, only the cause), when the file cannot be read.
std::string file_identity(const std::string& path, std::string& error);

}  // namespace tivaro

namespace tivaro {

// What a file is on disk at one moment: while these stay the same, so do its bytes.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified_ns = 0;
    long long changed_ns = 0;
    bool operator==(const FileStamp& other) const = default;
};

// The file's stamp now; none when it cannot be had.
std::optional<FileStamp> file_stamp(const std::string& path);
// The same of a file open at the descriptor.
std::optional<FileStamp> descriptor_stamp(int fd);

}  // namespace tivaro
