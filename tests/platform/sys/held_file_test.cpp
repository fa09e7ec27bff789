// The photographs' files held open stay within the process's limit of open files, with room
// left for everything else: past it, the files read least recently are closed, and a photograph
// whose file was closed is read again from the document's copy as it is drawn.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/held_file.h"
#include "platform/sys/picture_store.h"
#include "scratch.h"
#include "tests/support/measured_child.h"
#include "tests/support/sample_photo.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

TEST(HeldFiles, SixHundredPhotographsUnderALimitOf256OpenFilesAreAllReadAndDrawn)
{
    test::ScratchFolder scratch;
    constexpr int Photographs = 600;
    std::vector<std::string> paths;
    for (int i = 0; i < Photographs; ++i) {
        // Each of its own width, so that no two hold the same bytes.
        paths.push_back(scratch / ("photo-" + std::to_string(i) + ".jpg"));
        ASSERT_TRUE(test::write_sample_photo(paths.back(), 16 + i, 12, 50));
    }
    const test::MeasuredRun run = test::run_measured([&]() -> std::string {
        const rlimit limit{256, 256};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            return "the limit could not be set";
        }
        const int capacity = held_file_capacity();
        if (capacity <= 0 || capacity > 256 - 64) {
            return "no room left to the rest: " + std::to_string(capacity);
        }
        PictureStore store;
        std::vector<PictureRef> pictures;
        for (const std::string& path : paths) {
            StoredPicture read = store.read(path);
            if (!read.picture || !read.picture->decoder()) {
                return "not kept as its file: " + read.message;
            }
            pictures.push_back(std::move(read.picture));
            if (held_files_open() > capacity) {
                return "more files held open than the limit leaves: " + std::to_string(held_files_open());
            }
        }
        // Drawn in turn twice: the files closed meanwhile are opened again.
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                const std::optional<ScaledPixels> drawn = pictures[i]->decoder()->decode(8, 6);
                if (!drawn || drawn->width < 8) {
                    return "photograph " + std::to_string(i) + " could not be drawn";
                }
                if (held_files_open() > capacity) {
                    return "more files held open than the limit leaves";
                }
            }
        }
        return held_files_open() == capacity ? "ok" : "not as many held open as there was room for";
    });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.report, "ok");
}

TEST(HeldFiles, TheRoomForPhotographsFollowsTheLimit)
{
    const struct {
        rlim_t limit;
        int capacity;
    } cases[] = {{64, 0}, {100, 36}, {256, 128}, {1024, 512}};
    for (const auto& c : cases) {
        const test::MeasuredRun run = test::run_measured([&]() -> std::string {
            const rlimit limit{c.limit, c.limit};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
                return "the limit could not be set";
            }
            return std::to_string(held_file_capacity());
        });
        EXPECT_EQ(run.report, std::to_string(c.capacity)) << c.limit;
    }
}

}  // namespace
}  // namespace tivaro
