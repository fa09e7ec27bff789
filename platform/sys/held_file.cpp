#include "platform/sys/held_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace tivaro {

namespace {

// Of the limit of open files, what is always left to the rest of the program.
constexpr rlim_t ReservedFiles = 64;
// The soft limit is raised no further: enough for any document.
constexpr rlim_t RaisedLimit = 65536;

long long limit_of_open_files()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1024;
    }
    return limit.rlim_cur == RLIM_INFINITY ? static_cast<long long>(RaisedLimit)
                                           : static_cast<long long>(limit.rlim_cur);
}

// The whole file open at fd, read from its start; none when it cannot be read.
std::optional<std::string> read_descriptor(int fd, long long size)
{
    if (size < 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace

// The files held open, least recently read first. One lock for all: a file is opened, read and
// put last under it, so no thread closes a file another is reading.
class HeldFiles {
public:
    // Never destroyed: pictures held by objects of static duration may go after it would.
    static HeldFiles& all()
    {
        static HeldFiles& files = *new HeldFiles;  // NOLINT(cppcoreguidelines-owning-memory): lives to the end
        return files;
    }

    std::optional<std::string> read(const HeldFile& file)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const bool kept = open(file);
        if (file.fd_ < 0) {
            return std::nullopt;
        }
        std::optional<std::string> bytes = read_open(file);
        if (!kept) {
            ::close(file.fd_);
            file.fd_ = -1;
        }
        return bytes;
    }

    void forget(const HeldFile& file)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        close(file);
    }

    int count()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(order_.size());
    }

private:
    // Opens the file unless it is open, making room under the capacity; true when it stays
    // open, false when it is open for this read alone (no room at all) or could not be opened.
    bool open(const HeldFile& file)
    {
        if (file.fd_ >= 0) {
            order_.splice(order_.end(), order_, file.in_order_);
            return true;
        }
        const auto capacity = static_cast<std::size_t>(std::max(0, held_file_capacity()));
        while (!order_.empty() && order_.size() >= capacity) {
            close(*order_.front());
        }
        for (;;) {
            file.fd_ = ::open(file.path_.c_str(), O_RDONLY | O_CLOEXEC);
            if (file.fd_ >= 0) {
                break;
            }
            if (errno == EINTR) {
                continue;
            }
            // Others took what this process may open: one of ours makes room.
            if ((errno == EMFILE || errno == ENFILE) && !order_.empty()) {
                close(*order_.front());
                continue;
            }
            break;
        }
        if (file.fd_ < 0 || capacity == 0) {
            return false;
        }
        file.in_order_ = order_.insert(order_.end(), &file);
        return true;
    }

    void close(const HeldFile& file)
    {
        if (file.fd_ < 0) {
            return;
        }
        ::close(file.fd_);
        file.fd_ = -1;
        order_.erase(file.in_order_);
    }

    static std::optional<std::string> read_open(const HeldFile& file)
    {
        const std::optional<FileStamp> stamp = descriptor_stamp(file.fd_);
        if (!stamp) {
            return std::nullopt;
        }
        std::optional<std::string> bytes = read_descriptor(file.fd_, stamp->size);
        // The program's own copy never changes; should something have changed it, the bytes
        // must still be the ones the picture was read from.
        if (bytes && (*stamp != file.stamp_ || descriptor_stamp(file.fd_) != stamp) &&
            bytes_identity(*bytes) != file.identity_) {
            return std::nullopt;
        }
        return bytes;
    }

    std::mutex mutex_;
    std::list<const HeldFile*> order_;
};

HeldFile::HeldFile(std::string path, FileStamp stamp, std::string identity)
    : path_(std::move(path)), stamp_(stamp), identity_(std::move(identity))
{
}

HeldFile::~HeldFile()
{
    HeldFiles::all().forget(*this);
}

std::optional<std::string> HeldFile::read() const
{
    return HeldFiles::all().read(*this);
}

bool HeldFile::open() const
{
    return fd_ >= 0;
}

int held_file_capacity()
{
    const long long limit = limit_of_open_files();
    return static_cast<int>(std::clamp(std::min(limit / 2, limit - static_cast<long long>(ReservedFiles)), 0LL,
                                       static_cast<long long>(RaisedLimit)));
}

int held_files_open()
{
    return HeldFiles::all().count();
}

void raise_open_file_limit()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return;
    }
    const rlim_t wanted = std::min(limit.rlim_max, RaisedLimit);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        limit.rlim_cur = wanted;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace tivaro
