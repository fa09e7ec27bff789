#include "platform/sys/lha_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/charset.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/lh5_encoder.h"
#include "platform/sys/replacement_file.h"

namespace tivaro {

namespace {

// CRC-16 as LHA uses it (reflected polynomial 0xA001, starting at 0), over data and headers.
std::uint16_t crc16(std::string_view bytes)
{
    static const std::array<std::uint16_t, 256> table = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned crc = i;
            for (int k = 0; k < 8; ++k) {
                crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xA001u : crc >> 1;
            }
            t[i] = static_cast<std::uint16_t>(crc);
        }
        return t;
    }();
    unsigned crc = 0;
    for (char ch : bytes) {
        crc = (crc >> 8) ^ table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu];
    }
    return static_cast<std::uint16_t>(crc);
}

void put_le16(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFFu));
    out.push_back(static_cast<char>((value >> 8) & 0xFFu));
}

void put_le32(std::string& out, std::uint32_t value)
{
    put_le16(out, value & 0xFFFFu);
    put_le16(out, value >> 16);
}

void set16(std::string& out, std::size_t at, unsigned value)
{
    out[at] = static_cast<char>(value & 0xFFu);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFFu);
}

// Extended header types of level 2 headers.
constexpr char CommonHeader = 0x00;  // the header's CRC
constexpr char FileNameHeader = 0x01;
constexpr char UnixModeHeader = 0x50;

// One extended header: its type, its data, and the size of the next one, filled in later.
void put_extended(std::string& header, char type, std::string_view data)
{
    header.push_back(type);
    header.append(data);
    put_le16(header, 0);
}

std::string encode_member(const LhaMember& member)
{
    std::string packed = lh5_compress(member.data);
    // A file that packs by less than a sixty-fourth is stored as it is: a photograph (already
    // compressed) packs by a thousandth, and unpacking it stored is a copy, where unpacking it
    // packed decodes every byte (seconds for an album of them, which opening a project waits for).
    const bool stored = member.data.empty() || packed.size() + member.data.size() / 64 >= member.data.size();
    if (stored) {
        packed = member.data;
    }

    std::string header;
    put_le16(header, 0);  // total header size, filled in below
    header.append(stored ? "-lh0-" : "-lh5-");
    put_le32(header, static_cast<std::uint32_t>(packed.size()));
    put_le32(header, static_cast<std::uint32_t>(member.data.size()));
    const std::int64_t mtime = std::clamp<std::int64_t>(member.mtime, 0, 0xFFFFFFFF);
    put_le32(header, static_cast<std::uint32_t>(mtime));
    header.push_back(0x20);  // archive attribute
    header.push_back(2);     // header level
    put_le16(header, crc16(member.data));
    header.push_back('U');  // written on Unix
    // Each extended header is announced by the size field before it; the last announces 0.
    std::size_t size_at = header.size();
    put_le16(header, 0);
    std::size_t crc_at = 0;
    const std::string mode{static_cast<char>(member.mode & 0xFFu), static_cast<char>((member.mode >> 8) & 0xFFu)};
    const std::pair<char, std::string_view> extended[] = {
        {CommonHeader, std::string_view("\0\0", 2)},
        {FileNameHeader, member.name},
        {UnixModeHeader, mode},
    };
    for (const auto& [type, data] : extended) {
        const std::size_t start = header.size();
        put_extended(header, type, data);
        set16(header, size_at, static_cast<unsigned>(header.size() - start));
        size_at = header.size() - 2;
        if (type == CommonHeader) {
            crc_at = start + 1;
        }
    }
    // A header whose size has a low byte of 0 would read as the end of the archive: pad it.
    if ((header.size() & 0xFFu) == 0) {
        header.push_back('\0');
    }
    set16(header, 0, static_cast<unsigned>(header.size()));
    set16(header, crc_at, crc16(header));
    return header + packed;
}

// libarchive turns LHA names into Unicode on the way, which fails for any byte above 127 unless
// the character type is UTF-8. This holds a UTF-8 character type for this thread while it lives,
// whatever locale the program runs in.
class Utf8CharacterType {
public:
    Utf8CharacterType() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr)))
    {
        if (locale_ != static_cast<locale_t>(nullptr)) {
            previous_ = uselocale(locale_);
        }
    }
    ~Utf8CharacterType()
    {
        if (locale_ != static_cast<locale_t>(nullptr)) {
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    Utf8CharacterType(const Utf8CharacterType&) = delete;
    Utf8CharacterType& operator=(const Utf8CharacterType&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

struct ArchiveReadDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveReadDeleter>;

ArchiveReader open_reader(const std::string& path, std::string& error)
{
    ArchiveReader reader(archive_read_new());
    if (!reader) {
        error = "Out of memory reading " + path;
        return nullptr;
    }
    archive_read_support_format_lha(reader.get());
    // Names are bytes. Read as ISO-8859-1, every byte becomes one character and comes back
    // unchanged through entry_name, whatever the locale and whichever program wrote the archive.
    archive_read_set_format_option(reader.get(), "lha", "hdrcharset", "ISO-8859-1");
    if (archive_read_open_filename(reader.get(), path.c_str(), 65536) != ARCHIVE_OK) {
        error = "Cannot read the archive " + path + ": " + archive_error_string(reader.get());
        return nullptr;
    }
    return reader;
}

// An archive without members is its end mark alone, one zero byte, as encode_lha_archive writes
// it; libarchive takes no file without a member header for an LHA archive.
bool holds_no_members(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 1) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char byte = 1;
    const bool read = fd >= 0 && ::read(fd, &byte, 1) == 1;
    if (fd >= 0) {
        ::close(fd);
    }
    return read && byte == '\0';
}

std::string entry_name(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry)) {
        return utf8_to_latin1(utf8);
    }
    const char* name = archive_entry_pathname(entry);
    return name != nullptr ? name : std::string();
}

// A name that stays in the folder it is written to: no folder part, not absolute, not "..".
bool is_plain_name(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string archive_failure(archive* a, const std::string& what)
{
    const char* why = archive_error_string(a);
    return what + ": " + (why != nullptr ? why : "damaged archive");
}

// Writes bytes read from the reader into a new file of the folder, under a temporary name first.
Status extract_entry(archive* reader, archive_entry* entry, const std::string& folder, const std::string& name)
{
    std::string temp = folder + "/.tivaro-lha-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        return Status::failure("Cannot write into " + folder + ": " + std::strerror(errno));
    }
    Status status;
    std::array<char, 65536> buffer{};
    while (status) {
        const la_ssize_t n = archive_read_data(reader, buffer.data(), buffer.size());
        if (n == 0) {
            break;
        }
        if (n < 0) {
            status = Status::failure(archive_failure(reader, "Cannot extract " + name));
            break;
        }
        for (la_ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) {
                    continue;
                }
                status = Status::failure("Cannot write " + folder + "/" + name + ": " + std::strerror(errno));
                break;
            }
            done += w;
        }
    }
    if (status) {
        ::fchmod(fd, (archive_entry_perm(entry) & 0666u) | 0600u);
        if (archive_entry_mtime_is_set(entry)) {
            const timespec times[2] = {{0, UTIME_NOW}, {archive_entry_mtime(entry), 0}};
            ::futimens(fd, times);
        }
    }
    if (::close(fd) != 0 && status) {
        status = Status::failure("Cannot write " + folder + "/" + name + ": " + std::strerror(errno));
    }
    const std::string target = folder + "/" + name;
    if (status && std::rename(temp.c_str(), target.c_str()) != 0) {
        status = Status::failure("Cannot write " + target + ": " + std::strerror(errno));
    }
    if (!status) {
        ::unlink(temp.c_str());
    }
    return status;
}

}  // namespace

std::string encode_lha_archive(const std::vector<LhaMember>& members)
{
    std::string out;
    for (const LhaMember& member : members) {
        out += encode_member(member);
    }
    out.push_back('\0');  // end of archive
    return out;
}

Status read_lha_archive(const std::string& path, std::vector<LhaMember>& members, std::vector<std::string>* skipped)
{
    const Utf8CharacterType utf8;
    members.clear();
    if (holds_no_members(path)) {
        return Status::success();
    }
    std::string error;
    ArchiveReader reader = open_reader(path, error);
    if (!reader) {
        return Status::failure(error);
    }
    archive_entry* entry = nullptr;
    while (true) {
        const int r = archive_read_next_header(reader.get(), &entry);
        if (r == ARCHIVE_EOF) {
            return Status::success();
        }
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            return Status::failure(archive_failure(reader.get(), "Cannot read the archive " + path));
        }
        if (archive_entry_filetype(entry) != AE_IFREG) {
            if (skipped != nullptr) {
                skipped->push_back(entry_name(entry));
            }
            continue;
        }
        LhaMember member;
        member.name = entry_name(entry);
        member.mtime = archive_entry_mtime(entry);
        member.mode = archive_entry_perm(entry);
        std::array<char, 65536> buffer{};
        while (true) {
            const la_ssize_t n = archive_read_data(reader.get(), buffer.data(), buffer.size());
            if (n == 0) {
                break;
            }
            if (n < 0) {
                return Status::failure(archive_failure(reader.get(), "Cannot read " + member.name + " in " + path));
            }
            member.data.append(buffer.data(), static_cast<std::size_t>(n));
        }
        members.push_back(std::move(member));
    }
}

Status add_to_lha_archive(const std::string& archive_path, const std::vector<std::string>& files)
{
    std::vector<LhaMember> members;
    struct stat old_info {};
    const bool exists = ::stat(archive_path.c_str(), &old_info) == 0;
    if (exists && S_ISDIR(old_info.st_mode)) {
        return Status::failure("Cannot write " + archive_path + ": " + std::strerror(EISDIR));
    }
    if (exists) {
        std::vector<std::string> skipped;
        Status read = read_lha_archive(archive_path, members, &skipped);
        if (!read) {
            return read;
        }
        if (!skipped.empty()) {
            return Status::failure("Cannot add to " + archive_path + ": it holds " + skipped.front() +
                                   ", which is not a file");
        }
    }
    for (const std::string& file : files) {
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0) {
            return Status::failure("Cannot read " + file + ": " + std::strerror(errno));
        }
        if (!S_ISREG(info.st_mode)) {
            return Status::failure("Cannot add " + file + ": it is not a file");
        }
        if (static_cast<std::uint64_t>(info.st_size) > 0xFFFFFFFFu) {
            return Status::failure("Cannot add " + file + ": it is too large for an LHA archive");
        }
        LhaMember member;
        member.name = file.substr(file.find_last_of('/') + 1);
        if (!is_plain_name(member.name)) {
            return Status::failure("Cannot add " + file + ": it has no file name");
        }
        Status read = read_file_bytes(file, member.data);
        if (!read) {
            return read;
        }
        member.mtime = info.st_mtime;
        member.mode = info.st_mode & 07777u;
        const auto same =
            std::find_if(members.begin(), members.end(), [&](const LhaMember& old) { return old.name == member.name; });
        if (same != members.end()) {
            *same = std::move(member);
        } else {
            members.push_back(std::move(member));
        }
    }

    // The new archive has no name until it is whole: a run that is killed leaves nothing.
    const std::string bytes = encode_lha_archive(members);
    ReplacementFile file(archive_path);
    file.write(bytes.data(), bytes.size());
    return file.commit();
}

Status extract_lha_archive(const std::string& archive_path, const std::string& folder,
                           std::vector<std::string>* refused)
{
    const Utf8CharacterType utf8;
    if (holds_no_members(archive_path)) {
        return Status::success();
    }
    std::string error;
    ArchiveReader reader = open_reader(archive_path, error);
    if (!reader) {
        return Status::failure(error);
    }
    std::vector<std::string> not_written;
    archive_entry* entry = nullptr;
    while (true) {
        const int r = archive_read_next_header(reader.get(), &entry);
        if (r == ARCHIVE_EOF) {
            break;
        }
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            return Status::failure(archive_failure(reader.get(), "Cannot read the archive " + archive_path));
        }
        const std::string name = entry_name(entry);
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            continue;  // a folder entry writes nothing
        }
        if (archive_entry_filetype(entry) != AE_IFREG || !is_plain_name(name)) {
            not_written.push_back(name);
            continue;
        }
        Status written = extract_entry(reader.get(), entry, folder, name);
        if (!written) {
            return written;
        }
    }
    if (refused != nullptr) {
        *refused = not_written;
    }
    if (!not_written.empty()) {
        return Status::failure("Did not extract " + not_written.front() + " from " + archive_path +
                               ": only plain file names are extracted");
    }
    return Status::success();
}

}  // namespace tivaro
