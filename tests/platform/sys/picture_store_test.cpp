// The program's picture store: one decoded picture for every record that shows the same file
// (by what the file holds, wherever it lies), a picture of its own for each effect, the file's
// bytes kept where the file outputs can embed them, and nothing kept alive that no record holds.

#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/jpeg_header.h"
#include "platform/sys/picture.h"
#include "platform/sys/picture_store.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// A picture of w x h pixels in one colour with a lighter stripe, saved by gdk-pixbuf in the
// given format.
std::string save_picture(const test::ScratchFolder& scratch, const std::string& name, const char* format, int w, int h,
                         guchar red)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            guchar* p = data + y * stride + x * 3;
            p[0] = red;
            p[1] = y < h / 2 ? 40 : 200;
            p[2] = 90;
        }
    }
    std::string path = scratch / name;
    EXPECT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), format, nullptr, nullptr));
    g_object_unref(pixbuf);
    return path;
}

TEST(PictureStore, OneFileReadTenTimesIsDecodedOnceAndFreedWithTheLastHolder)
{
    test::ScratchFolder scratch;
    const std::string path = save_picture(scratch, "photo.jpg", "jpeg", 64, 48, 200);
    fs::copy_file(path, scratch / "same photo elsewhere.jpg");
    const long before = DecodedPicture::alive();
    PictureStore store;
    std::vector<PictureRef> records;
    for (int i = 0; i < 10; ++i) {
        const StoredPicture read = store.read(i == 9 ? scratch / "same photo elsewhere.jpg" : path);
        ASSERT_EQ(read.outcome, PictureOutcome::Loaded) << read.message;
        records.push_back(read.picture);
    }
    for (const PictureRef& picture : records) {
        EXPECT_EQ(picture, records.front());
    }
    EXPECT_EQ(DecodedPicture::alive(), before + 1);
    records.clear();
    EXPECT_EQ(DecodedPicture::alive(), before);
    // Once no one holds it, the next reading decodes it again.
    const StoredPicture again = store.read(path);
    ASSERT_NE(again.picture, nullptr);
    EXPECT_EQ(again.picture->width(), 64);
    EXPECT_EQ(DecodedPicture::alive(), before + 1);
}

TEST(PictureStore, KeepsTheBytesOfJpegAndPngFilesForTheFileOutputs)
{
    test::ScratchFolder scratch;
    const struct {
        const char* name;
        const char* format;
        PictureEncoding encoding;
    } cases[] = {
        {"a.jpg", "jpeg", PictureEncoding::Jpeg},
        {"a.png", "png", PictureEncoding::Png},
        {"a.bmp", "bmp", PictureEncoding::None},
        {"a.tif", "tiff", PictureEncoding::None},
    };
    PictureStore store;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = save_picture(scratch, c.name, c.format, 20, 10, 120);
        const StoredPicture read = store.read(path);
        ASSERT_NE(read.picture, nullptr) << read.message;
        const PictureSource& source = read.picture->source();
        EXPECT_EQ(source.encoding, c.encoding);
        // A JPEG or PNG is kept as its file, read again for its bytes.
        const std::shared_ptr<const PixelDecoder>& decoder = read.picture->decoder();
        EXPECT_EQ(decoder != nullptr, c.encoding != PictureEncoding::None);
        const std::string kept = decoder ? decoder->bytes().value_or("") : source.bytes;
        EXPECT_EQ(kept, c.encoding == PictureEncoding::None ? std::string() : test::read_file(path));
        EXPECT_EQ(source.identity.size(), 64u) << "a SHA-256 digest of the file";
    }
}

TEST(PictureStore, AnEffectMakesAPictureOfItsOwnSharedByTheRecordsWithTheSameEffect)
{
    test::ScratchFolder scratch;
    const std::string path = save_picture(scratch, "photo.png", "png", 8, 8, 100);
    const long before = DecodedPicture::alive();
    PictureStore store;
    const PictureRef plain = store.read(path).picture;
    const PictureRef unchanged = store.read(path, {PictureEffect::Brighten, 0}).picture;
    const PictureRef negative = store.read(path, {PictureEffect::Negative, 77}).picture;
    const PictureRef negative_again = store.read(path, {PictureEffect::Negative, 0}).picture;
    const PictureRef darker = store.read(path, {PictureEffect::Darken, 50}).picture;
    const PictureRef darker_still = store.read(path, {PictureEffect::Darken, 60}).picture;
    ASSERT_TRUE(plain && negative && darker && darker_still);
    EXPECT_EQ(unchanged, plain);
    EXPECT_EQ(negative_again, negative);
    EXPECT_NE(negative, plain);
    EXPECT_NE(darker, darker_still);
    EXPECT_EQ(DecodedPicture::alive(), before + 4);
    EXPECT_EQ(plain->pixels()[0] & 0xFFFFFFu, 0x64285Au);
    EXPECT_EQ(negative->pixels()[0] & 0xFFFFFFu, 0x9BD7A5u);
    EXPECT_EQ(darker->pixels()[0] & 0xFFFFFFu, 0x320028u);
    // The file's bytes describe the file's picture only.
    EXPECT_EQ(plain->source().encoding, PictureEncoding::Png);
    EXPECT_EQ(negative->source().encoding, PictureEncoding::None);
    EXPECT_TRUE(negative->source().bytes.empty());
    EXPECT_NE(negative->source().identity, plain->source().identity);
}

TEST(PictureStore, AFileChangedOnDiskIsDecodedAgain)
{
    test::ScratchFolder scratch;
    const std::string path = save_picture(scratch, "scan.png", "png", 8, 8, 10);
    PictureStore store;
    const PictureRef first = store.read(path).picture;
    // The same name and size, other pixels: what a converter writing its output to one name does.
    fs::rename(save_picture(scratch, "next.png", "png", 8, 8, 250), path);
    const PictureRef second = store.read(path).picture;
    ASSERT_TRUE(first && second);
    EXPECT_NE(second, first);
    EXPECT_EQ((second->pixels()[0] >> 16) & 0xFFu, 250u);
    EXPECT_EQ((first->pixels()[0] >> 16) & 0xFFu, 10u);
}

TEST(PictureStore, APhotographIsKeptAsItsFileAndDecodedAtTheSizeAsked)
{
    test::ScratchFolder scratch;
    const std::string path = save_picture(scratch, "photo.jpg", "jpeg", 160, 96, 200);
    PictureStore store;
    const PictureRef picture = store.read(path).picture;
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->decoder(), nullptr);
    EXPECT_EQ(picture->width(), 160);
    EXPECT_EQ(picture->height(), 96);
    // The smallest eighth that gives the size asked for, each way.
    const struct {
        int width, height, decoded_width, decoded_height;
    } sizes[] = {{1, 1, 20, 12}, {20, 12, 20, 12}, {21, 12, 40, 24}, {70, 50, 100, 60}, {160, 96, 160, 96}};
    for (const auto& size : sizes) {
        const std::optional<ScaledPixels> decoded = picture->decoder()->decode(size.width, size.height);
        ASSERT_TRUE(decoded) << size.width;
        EXPECT_EQ(decoded->width, size.decoded_width);
        EXPECT_EQ(decoded->height, size.decoded_height);
        EXPECT_EQ(decoded->pixels.size(), static_cast<std::size_t>(decoded->width * decoded->height));
    }
    // Every pixel, as the picture reader decodes the file whole.
    EXPECT_EQ(picture->pixels(), read_picture_file(path).pixels);
}

TEST(PictureStore, APhotographKeptAsItsFileStaysThePictureItWasPlaced)
{
    test::ScratchFolder scratch;
    const std::string path = save_picture(scratch, "photo.jpg", "jpeg", 32, 16, 200);
    const std::string other = save_picture(scratch, "other.jpg", "jpeg", 32, 16, 10);
    const std::string placed = test::read_file(path);
    PictureStore store;
    PictureRef picture = store.read(path).picture;
    ASSERT_TRUE(picture && picture->decoder() && picture->source().copy);
    const PixelBuffer shown = read_picture_file(path).pixels;
    auto decoded = [&] {
        const std::optional<ScaledPixels> pixels = picture->decoder()->decode(32, 16);
        return pixels ? pixels->pixels : PixelBuffer();
    };
    // Whatever becomes of its file, the picture is the one placed, and so are the bytes a file
    // output embeds: its folder renamed and a new file put under its old name, the file written
    // over in place with other bytes, cut short, deleted.
    const fs::path moved = fs::path(scratch / "moved") / "photo.jpg";
    fs::create_directory(moved.parent_path());
    fs::rename(path, moved);
    fs::copy_file(other, path);
    EXPECT_EQ(decoded(), shown);
    EXPECT_EQ(picture->decoder()->bytes(), placed);
    fs::copy_file(other, moved, fs::copy_options::overwrite_existing);
    EXPECT_EQ(decoded(), shown);
    fs::resize_file(moved, 10);
    EXPECT_EQ(decoded(), shown);
    fs::remove(moved);
    EXPECT_EQ(decoded(), shown);
    EXPECT_EQ(picture->decoder()->bytes(), placed);
    EXPECT_EQ(test::read_file(picture->source().copy->path()), placed);
    EXPECT_EQ(picture->source().copy->placed_from(), path);

    // The copy is the document's while a picture holds it, and goes with the last.
    const std::string copy = picture->source().copy->path();
    picture.reset();
    EXPECT_FALSE(fs::exists(copy));
}

TEST(PictureStore, EveryPictureIsReadFromTheDocumentsCopyOfItsFile)
{
    test::ScratchFolder scratch;
    const std::string path = save_picture(scratch, "scan.png", "png", 8, 8, 30);
    const std::string placed = test::read_file(path);
    PictureStore store;
    const PictureRef picture = store.read(path).picture;
    ASSERT_TRUE(picture && picture->source().copy);
    fs::resize_file(path, 0);
    EXPECT_EQ(test::read_file(picture->source().copy->path()), placed);
    // a PNG whose rows come in order is kept as its file, decoded when drawn
    ASSERT_TRUE(picture->decoder());
    EXPECT_EQ(picture->decoder()->bytes(), placed);
    // Read again while it stays as it is now, the file is taken anew: it says what is wrong.
    const StoredPicture again = store.read(path);
    EXPECT_EQ(again.picture, nullptr);
    EXPECT_NE(again.message.find(path), std::string::npos) << again.message;
    EXPECT_EQ(again.message.find("placed-"), std::string::npos) << again.message;
}

TEST(PictureStore, AnEffectOnAPhotographIsAppliedToEachCopyDecoded)
{
    test::ScratchFolder scratch;
    const std::string path = save_picture(scratch, "photo.jpg", "jpeg", 64, 64, 100);
    PictureStore store;
    const PictureRef plain = store.read(path).picture;
    const PictureRef negative = store.read(path, {PictureEffect::Negative, 0}).picture;
    ASSERT_TRUE(plain && negative && negative->decoder());
    EXPECT_EQ(negative->source().encoding, PictureEncoding::None);
    const std::optional<ScaledPixels> small = plain->decoder()->decode(8, 8);
    const std::optional<ScaledPixels> small_negative = negative->decoder()->decode(8, 8);
    ASSERT_TRUE(small && small_negative);
    EXPECT_EQ(small_negative->pixels[0] & 0xFFFFFFu, ~small->pixels[0] & 0xFFFFFFu);
    EXPECT_EQ(negative->pixels()[0] & 0xFFFFFFu, ~plain->pixels()[0] & 0xFFFFFFu);
}

TEST(PictureStore, AFileThatCannotBeReadGivesNoPictureAndSaysWhy)
{
    test::ScratchFolder scratch;
    test::write_file(scratch / "notes.png", "just some text");
    PictureStore store;
    for (const std::string& path : {scratch / "missing.jpg", scratch / "notes.png", scratch.path().string()}) {
        const StoredPicture read = store.read(path, {PictureEffect::Negative, 0});
        EXPECT_EQ(read.picture, nullptr);
        EXPECT_NE(read.outcome, PictureOutcome::Loaded);
        EXPECT_NE(read.message.find(path), std::string::npos) << read.message;
    }
}

// A JPEG's structure, without real coded data: start, an APP segment (none, or a JFIF or Adobe
// marker), the frame with its components numbered from `first_id`, one scan of a few bytes (a
// stuffed zero and a restart marker among them) and the end.
struct JpegParts {
    unsigned char frame = 0xC0;
    int precision = 8;
    int rows = 400;
    int columns = 600;
    int components = 3;
    char first_id = 1;
    std::string app = "JFIF";  // "JFIF", "Adobe" or none
    std::string exif{};        // an APP1 segment of its own before the others, or none
};

// The TIFF data of an Exif segment whose first directory holds one entry, the orientation tag
// with the given type and value, in the byte order of `order` ("II" or "MM").
std::string exif_tiff(const std::string& order, int type, int orientation, int entries = 1)
{
    const bool little = order == "II";
    auto number = [little](unsigned value, int size) {
        std::string bytes;
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (little ? i : size - 1 - i);
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
        return bytes;
    };
    return order + number(42, 2) + number(8, 4) + number(static_cast<unsigned>(entries), 2) + number(0x0112, 2) +
           number(static_cast<unsigned>(type), 2) + number(1, 4) + number(static_cast<unsigned>(orientation), 2) +
           number(0, 2) + number(0, 4);
}

std::string exif_segment(const std::string& tiff)
{
    const std::size_t length = 2 + 6 + tiff.size();
    return std::string("\xFF\xE1") + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) +
           std::string("Exif\0\0", 6) + tiff;
}

std::string jpeg_of(const JpegParts& p)
{
    std::string bytes = {'\xFF', '\xD8'};
    bytes += p.exif;
    if (p.app == "JFIF") {
        bytes += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    } else if (p.app == "Adobe") {
        bytes += std::string("\xFF\xEE\x00\x0E"
                             "Adobe\x00\x64\x00\x00\x00\x00\x00",
                             16);
    }
    const int length = 8 + 3 * p.components;
    bytes += {'\xFF',
              static_cast<char>(p.frame),
              static_cast<char>(length >> 8),
              static_cast<char>(length & 0xFF),
              static_cast<char>(p.precision),
              static_cast<char>(p.rows >> 8),
              static_cast<char>(p.rows & 0xFF),
              static_cast<char>(p.columns >> 8),
              static_cast<char>(p.columns & 0xFF),
              static_cast<char>(p.components)};
    for (int c = 0; c < p.components; ++c) {
        bytes += {static_cast<char>(p.first_id + c), '\x11', '\x00'};
    }
    bytes += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    bytes += std::string("\x12\xFF\x00\x34\xFF\xD0\x56", 7);
    return bytes + "\xFF\xD9";
}

TEST(JpegHeader, OnlyFilesEveryReaderShowsAsDecodedAreEmbedded)
{
    const std::string whole = jpeg_of({});
    const struct {
        const char* what;
        std::string bytes;
        bool embeddable;
    } cases[] = {
        {"baseline colour", whole, true},
        {"baseline grey", jpeg_of({.components = 1, .app = ""}), true},
        {"progressive", jpeg_of({.frame = 0xC2}), true},
        {"extended", jpeg_of({.frame = 0xC1}), true},
        {"YCbCr numbered 1, 2, 3 without JFIF", jpeg_of({.app = ""}), true},
        {"RGB numbered R, G, B with an Adobe marker", jpeg_of({.first_id = 'R', .app = "Adobe"}), true},
        {"RGB numbered R, G, B without a marker", jpeg_of({.first_id = 'R', .app = ""}), false},
        {"numbered 0, 1, 2 without a marker", jpeg_of({.first_id = 0, .app = ""}), false},
        {"CMYK", jpeg_of({.components = 4, .app = "Adobe"}), false},
        {"12 bits", jpeg_of({.frame = 0xC1, .precision = 12}), false},
        {"lossless", jpeg_of({.frame = 0xC3}), false},
        {"arithmetic", jpeg_of({.frame = 0xC9}), false},
        {"other size", jpeg_of({.rows = 401}), false},
        {"cut before its end marker", whole.substr(0, whole.size() - 2), false},
        {"cut inside its scan", whole.substr(0, whole.size() - 5), false},
        {"cut in its frame", whole.substr(0, 30), false},
        {"no JPEG", "GIF89a", false},
        {"scan before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jpeg_embeddable(c.bytes, 600, 400), c.embeddable) << c.what;
    }
}

TEST(JpegHeader, OnlyUprightEmbeddableFilesAreKeptAsTheirFiles)
{
    const std::string whole = jpeg_of({});
    const struct {
        const char* what;
        std::string bytes;
        bool kept;
    } cases[] = {
        {"no Exif", whole, true},
        {"held upright", jpeg_of({.exif = exif_segment(exif_tiff("II", 3, 1))}), true},
        {"held upright, big-endian", jpeg_of({.exif = exif_segment(exif_tiff("MM", 3, 1))}), true},
        {"turned a quarter", jpeg_of({.exif = exif_segment(exif_tiff("II", 3, 6))}), false},
        {"mirrored", jpeg_of({.exif = exif_segment(exif_tiff("MM", 3, 2))}), false},
        {"orientation of another type", jpeg_of({.exif = exif_segment(exif_tiff("II", 4, 1))}), false},
        {"more entries than the segment holds", jpeg_of({.exif = exif_segment(exif_tiff("II", 3, 1, 900))}), false},
        {"no byte order", jpeg_of({.exif = exif_segment("XX" + exif_tiff("II", 3, 1).substr(2))}), false},
        {"Exif cut short", jpeg_of({.exif = exif_segment(exif_tiff("II", 3, 1).substr(0, 6))}), false},
        {"not embeddable", jpeg_of({.first_id = 'R', .app = ""}), false},
        {"cut before its end marker", whole.substr(0, whole.size() - 2), false},
    };
    for (const auto& c : cases) {
        const std::optional<JpegSize> size = upright_embeddable_jpeg(c.bytes);
        EXPECT_EQ(size.has_value(), c.kept) << c.what;
        if (size) {
            EXPECT_EQ(size->width, 600) << c.what;
            EXPECT_EQ(size->height, 400) << c.what;
        }
    }
}

}  // namespace
}  // namespace tivaro
