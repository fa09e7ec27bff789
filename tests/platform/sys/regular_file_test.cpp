// Only regular files are read: a pipe, a device, a folder or a socket given under a picture's or
// a document's name is refused at once with what it is, before anything could wait on it or read
// it forever.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/file_descriptor.h"
#include "platform/sys/picture_store.h"
#include "platform/sys/regular_file.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// The kinds of input, each made under a name of the given scratch folder.
struct Input {
    const char* kind;
    const char* name;
    void (*make)(const fs::path& path);
    const char* refusal;  // the reason's words; null for a file that is read
};

const Input Inputs[] = {
    {"a regular file", "pic.jpg", [](const fs::path& p) { std::ofstream(p) << "bytes"; }, nullptr},
    {"a link to a regular file", "link.jpg",
     [](const fs::path& p) {
         std::ofstream(p.parent_path() / "target.jpg") << "bytes";
         fs::create_symlink("target.jpg", p);
     },
     nullptr},
    {"a pipe named as a picture", "pic.jpg", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "it is a pipe (FIFO), not a file"},
    {"a pipe named as a drawing", "pic.svg", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "it is a pipe (FIFO), not a file"},
    {"a pipe named as a Word document", "pic.doc", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "it is a pipe (FIFO), not a file"},
    {"a pipe named as a drawing document", "pic.odg",
     [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a pipe (FIFO), not a file"},
    {"a link to /dev/zero", "zero.jpg", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "it is a device, not a file"},
    {"a folder", "album.jpg", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
    {"a socket", "pic.png",
     [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(p.string().size(), sizeof(address.sun_path));
         p.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
         ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
         ::close(fd);
     },
     "it is a socket, not a file"},
    {"nothing at all", "gone.jpg", [](const fs::path&) {}, "No such file or directory"},
};

TEST(RegularFile, OnlyRegularFilesAreOpenedAndTheRestRefusedAtOnceWithWhatTheyAre)
{
    for (const Input& input : Inputs) {
        SCOPED_TRACE(input.kind);
        test::ScratchFolder scratch;
        const fs::path path = scratch.path() / input.name;
        input.make(path);
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        const FileDescriptor file = open_regular_file(path.string(), why);
        const Status checked = check_regular_file(path.string());
        // What blocks would hang here for good; a refusal takes no time at all.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        if (input.refusal == nullptr) {
            EXPECT_GE(file.get(), 0) << why;
            EXPECT_TRUE(checked.ok) << checked.message;
            char byte = 0;
            EXPECT_EQ(::read(file.get(), &byte, 1), 1);  // blocking again, as a reader expects
            continue;
        }
        EXPECT_LT(file.get(), 0);
        EXPECT_NE(why.find(input.refusal), std::string::npos) << why;
        EXPECT_FALSE(checked.ok);
        EXPECT_NE(checked.message.find(path.string()), std::string::npos) << checked.message;
        EXPECT_NE(checked.message.find(input.refusal), std::string::npos) << checked.message;
    }
}

TEST(RegularFile, APictureThatIsNoFileIsRefusedWithTheReason)
{
    for (const Input& input : Inputs) {
        if (input.refusal == nullptr) {
            continue;
        }
        SCOPED_TRACE(input.kind);
        test::ScratchFolder scratch;
        const fs::path path = scratch.path() / input.name;
        input.make(path);
        PictureStore store;
        const StoredPicture read = store.read(path.string());
        EXPECT_EQ(read.picture, nullptr);
        EXPECT_EQ(read.outcome, PictureOutcome::CannotOpen);
        EXPECT_NE(read.message.find(path.string()), std::string::npos) << read.message;
        EXPECT_NE(read.message.find(input.refusal), std::string::npos) << read.message;
    }
}

}  // namespace
}  // namespace tivaro
