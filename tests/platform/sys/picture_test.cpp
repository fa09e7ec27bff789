/*
 * Tests read_picture_file and the picture effects. Pixels come out as one 32-bit 0xAARRGGBB word
 * per pixel, row by row, with premultiplied alpha, and are checked against pictures built in the
 * test. save_blocks writes a 4 x 2 grid of known colours through gdk-pixbuf, build_ilbm assembles
 * IFF ILBM files chunk by chunk, and bmp_header writes BMP headers alone. The fixtures and test
 * support add a GIF, oversized PNG headers and JPEGs of chosen forms. Failures are told apart by
 * outcome and by a message that names the file.
 */
#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sys/picture.h"
#include "scratch.h"
#include "tests/platform/sys/sys_fixtures.h"
#include "tests/support/png_bytes.h"
#include "tests/support/test_jpeg.h"

namespace tivaro {
namespace {

using test::SysFixtures;

// Each constant is an opaque 0xAARRGGBB word: alpha FF and one full component.
constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Blue = 0xFF0000FF;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t HalfRed = 0x80800000;  // red at alpha 128, premultiplied
// A fully transparent pixel is all zero, colour included, as premultiplication leaves it.
constexpr std::uint32_t Clear = 0x00000000;

// Pixels are stored row after row, so (x, y) is at y * width + x; for example, (2, 1) in a 4-wide
// picture is index 6. The terms are widened to size_t before multiplying so that a large picture
// cannot overflow int.
std::uint32_t at(const PictureFile& p, int x, int y)
{
    return p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)];
}

// Each colour component within tolerance (lossy formats).
void expect_near(std::uint32_t actual, std::uint32_t expected, int tolerance, const std::string& where)
{
    // All four bytes are compared, alpha included: shift 0 is blue, 8 green, 16 red and 24 alpha.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFFu);
        const int e = static_cast<int>((expected >> shift) & 0xFFu);
        EXPECT_LE(std::abs(a - e), tolerance) << where << std::hex << " got " << actual << " want " << expected;
    }
}

// A picture of 4 x 2 blocks of `block` pixels each, the colours given as straight RGBA, saved
// by gdk-pixbuf in the given format.
struct Rgba {
    guchar r, g, b, a;
};
// Block i sits in row i / 4 and column i % 4. Block 5 is red at half alpha and block 6 is fully
// transparent. Block 7, (10, 20, 30), has three different components, so swapped channels show.
const Rgba Blocks[8] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255},
    {0, 0, 0, 255},   {255, 0, 0, 128}, {0, 0, 0, 0},     {10, 20, 30, 255},
};

std::string save_blocks(const test::ScratchFolder& scratch, const std::string& name, const char* format, int block,
                        bool alpha)
{
    const int w = 4 * block;
    const int h = 2 * block;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, w, h);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    // A pixbuf has 3 or 4 channels depending on alpha, and its rowstride may exceed w * channels,
    // so each pixel is addressed through stride and channels.
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba& c = Blocks[(y / block) * 4 + x / block];
            guchar* p = data + y * stride + x * channels;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            // The alpha byte exists only in a four-channel pixbuf.
            if (alpha) {
                p[3] = c.a;
            }
        }
    }
    std::string path = scratch / name;
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), format, &error, nullptr);
    g_object_unref(pixbuf);
    // The error text is read before the error is freed below.
    EXPECT_TRUE(saved) << (error ? error->message : "");
    if (error) {
        g_error_free(error);
    }
    return path;
}

TEST(ReadPicture, EachFormatGivesItsPixels)
{
    test::ScratchFolder scratch;
    // The PNG's name holds a command substitution and quotes, and the check after the loop that no
    // file x appeared shows that the path never went through a shell. The JPEG uses 16-pixel
    // blocks and a tolerance of 12 because the format is lossy.
    const struct {
        const char* name;
        const char* format;
        int block;
        bool alpha;
        int tolerance;
    } cases[] = {
        {"$(touch x) 'a'.png", "png", 1, true, 0},
        {"blocks.tif", "tiff", 1, true, 0},
        {"blocks.bmp", "bmp", 1, false, 0},
        {"blocks.jpg", "jpeg", 16, false, 12},
    };
    for (const auto& c : cases) {
        const std::string path = save_blocks(scratch, c.name, c.format, c.block, c.alpha);
        const PictureFile p = read_picture_file(path);
        ASSERT_EQ(p.outcome, PictureOutcome::Loaded) << c.name << ": " << p.message;
        EXPECT_EQ(p.width, 4 * c.block);
        EXPECT_EQ(p.height, 2 * c.block);
        ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(8 * c.block * c.block));
        // Each block is sampled at its centre, away from the edges where JPEG blends neighbouring
        // blocks; with 1-pixel blocks mid is 0.
        const int mid = c.block / 2;
        // Saved without alpha, block 5 stays opaque red and block 6 becomes black.
        const std::uint32_t opaque_half_red = 0xFFFF0000;  // without alpha the colour stays whole
        const std::uint32_t expected[8] = {
            Red, Green, Blue, White, Black, c.alpha ? HalfRed : opaque_half_red, c.alpha ? Clear : Black, 0xFF0A141E,
        };
        // For i = 5 with 16-pixel blocks, the sample is taken at x = 16 + 8 = 24 and y = 16 + 8 =
        // 24.
        for (int i = 0; i < 8; ++i) {
            expect_near(at(p, (i % 4) * c.block + mid, (i / 4) * c.block + mid), expected[i], c.tolerance,
                        std::string(c.name) + " block " + std::to_string(i));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(scratch / "x"));
}

TEST(ReadPicture, GifWithATransparentColour)
{
    // The GIF's transparent colour is expected as all zero, not as a colour with zero alpha.
    const PictureFile p = read_picture_file(SysFixtures + "/six-pixels.gif");
    ASSERT_EQ(p.outcome, PictureOutcome::Loaded) << p.message;
    ASSERT_EQ(p.width, 3);
    ASSERT_EQ(p.height, 2);
    const std::uint32_t expected[6] = {Red, Green, Blue, White, Black, Clear};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(at(p, i % 3, i / 3), expected[i]) << i;
    }
}

TEST(ReadPicture, TellsTheThreeFailuresApart)
{
    test::ScratchFolder scratch;
    test::write_file(scratch / "notes.png", "just some text, no picture");
    std::string png = test::read_file(save_blocks(scratch, "whole.png", "png", 8, true));
    test::write_file(scratch / "cut.png", png.substr(0, png.size() / 2));
    test::write_file(scratch / "sound.iff", std::string("FORM\0\0\0\x04"
                                                        "8SVX",
                                                        12));
    save_blocks(scratch, "icon.ico", "ico", 8, true);

    // CannotOpen covers a missing file, text, an IFF of another form, a folder, and icons that
    // gdk-pixbuf could load but the reader refuses. NoPicture is kept for a file of a known kind
    // whose data breaks off.
    const struct {
        std::string path;
        PictureOutcome outcome;
    } cases[] = {
        {scratch / "missing.png", PictureOutcome::CannotOpen},
        {scratch / "notes.png", PictureOutcome::CannotOpen},
        {scratch / "sound.iff", PictureOutcome::CannotOpen},
        {scratch / "icon.ico", PictureOutcome::CannotOpen},  // gdk-pixbuf reads icons; we do not
        {scratch / "cut.png", PictureOutcome::NoPicture},
        {scratch.path().string(), PictureOutcome::CannotOpen},
    };
    for (const auto& c : cases) {
        const PictureFile p = read_picture_file(c.path);
        EXPECT_EQ(p.outcome, c.outcome) << c.path << ": " << p.message;
        EXPECT_TRUE(p.pixels.empty());
        // Every failure leaves no pixels and names the path in its message.
        EXPECT_NE(p.message.find(c.path), std::string::npos) << p.message;
    }
}

// An IFF ILBM built in the test: indices (or RGB values for 24 planes) into interleaved planes.
struct Ilbm {
    int width = 0;
    int height = 0;
    int planes = 0;
    // 1 adds a mask plane after the colour planes of each row; 2 makes the colour index in
    // transparent clear.
    int masking = 0;
    int compression = 0;
    int transparent = 0;
    // Bit p of a value goes into plane p, so 24 planes hold the three 8-bit components.
    std::vector<std::uint32_t> values;  // one per pixel
    std::vector<bool> mask;             // one per pixel, for masking 1
    std::string cmap;                   // RGB triples
    // The mode word, written as a CAMG chunk only when it is not zero.
    std::uint32_t camg = 0;
    bool cut = false;  // leave half the body out
};

// An IFF chunk is a 4-byte id, a big-endian 32-bit length and the data, followed by a pad byte
// when the length is odd; the pad is not counted. For example, 3 bytes of CMAP take 4 + 4 + 3 + 1
// = 12 bytes.
void chunk(std::string& out, const char* id, const std::string& data)
{
    out.append(id, 4);
    const auto n = static_cast<std::uint32_t>(data.size());
    out.push_back(static_cast<char>(n >> 24));
    out.push_back(static_cast<char>(n >> 16));
    out.push_back(static_cast<char>(n >> 8));
    out.push_back(static_cast<char>(n));
    out += data;
    if (data.size() % 2 != 0) {
        out.push_back('\0');
    }
}

std::string be16(int v)
{
    return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

std::string build_ilbm(const Ilbm& im)
{
    // Each plane's row is padded to whole 16-bit words: a width of 17 gives 2 words, that is 4
    // bytes.
    const int row_bytes = ((im.width + 15) / 16) * 2;
    std::string body;
    for (int y = 0; y < im.height; ++y) {
        std::string row;
        const int planes = im.planes + (im.masking == 1 ? 1 : 0);
        for (int p = 0; p < planes; ++p) {
            std::string plane(static_cast<std::size_t>(row_bytes), '\0');
            for (int x = 0; x < im.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * im.width + x);
                // The mask plane comes after the colour planes and takes its bit from mask rather
                // than from the value.
                const bool bit = p < im.planes ? ((im.values[i] >> p) & 1u) != 0 : im.mask[i];
                if (bit) {
                    char& byte = plane[static_cast<std::size_t>(x / 8)];
                    // The leftmost pixel is the high bit: x = 9 sets 0x40 in byte 1.
                    byte = static_cast<char>(byte | (0x80 >> (x % 8)));
                }
            }
            row += plane;
        }
        // In ByteRun1 a control byte n from 0 to 127 copies the next n + 1 bytes, -1 to -127
        // repeats the next byte 1 - n times, and -128 does nothing. The repeat form is used only
        // when the row's first two bytes are equal; otherwise the whole row goes as one literal
        // run. An 8-byte row packs as FF, row[0], 80, 05 and the last 6 bytes: 10 bytes in all.
        if (im.compression == 1) {
            // ByteRun1: the first byte as a repeat run of one, the rest as one literal run.
            std::string packed;
            packed.push_back(static_cast<char>(-1));  // repeat the next byte twice
            packed.push_back(row[0]);
            packed.push_back(static_cast<char>(-128));  // a no-op
            packed.push_back(static_cast<char>(row.size() - 3));
            packed.append(row.substr(2));
            row = row[0] == row[1] ? packed : std::string(1, static_cast<char>(row.size() - 1)) + row;
        }
        body += row;
    }
    // The body is halved after packing, so the reader runs out partway through the rows.
    if (im.cut) {
        body.resize(body.size() / 2);
    }
    // BMHD holds the width, height and a zero origin, then planes, masking, compression, a pad
    // byte and the transparent index. After two further bytes it ends with a page size equal to
    // the picture's.
    std::string bmhd = be16(im.width) + be16(im.height) + be16(0) + be16(0);
    bmhd += static_cast<char>(im.planes);
    bmhd += static_cast<char>(im.masking);
    bmhd += static_cast<char>(im.compression);
    bmhd += '\0';
    bmhd += be16(im.transparent);
    bmhd += "\x0a\x0b";
    bmhd += be16(im.width) + be16(im.height);
    std::string form = "ILBM";
    chunk(form, "BMHD", bmhd);
    if (!im.cmap.empty()) {
        chunk(form, "CMAP", im.cmap);
    }
    if (im.camg != 0) {
        chunk(form, "CAMG", {'\0', '\0', static_cast<char>(im.camg >> 8), static_cast<char>(im.camg & 0xFF)});
    }
    // The chunks go in the order BMHD, CMAP, CAMG, BODY inside a FORM of type ILBM.
    chunk(form, "BODY", body);
    std::string file;
    chunk(file, "FORM", form);
    return file;
}

// Colours 0 to 3 as RGB triples: red, green, blue and white.
const std::string FourColours = std::string("\xFF\x00\x00"
                                            "\x00\xFF\x00"
                                            "\x00\x00\xFF"
                                            "\xFF\xFF\xFF",
                                            12);

TEST(ReadPicture, IlbmPictures)
{
    test::ScratchFolder scratch;
    Ilbm indexed;
    indexed.width = 17;  // more than one 16-pixel word per row
    indexed.height = 2;
    indexed.planes = 2;
    indexed.cmap = FourColours;
    // The 34 pixels of the 17 x 2 picture cycle through indices 0 to 3, so pixel 16 is index 0
    // (red) and pixel 33 is index 1 (green).
    for (int i = 0; i < 34; ++i) {
        indexed.values.push_back(static_cast<std::uint32_t>(i % 4));
    }

    Ilbm packed = indexed;
    // In these rows the first two bytes are equal, so build_ilbm takes the repeat-run form for
    // every row.
    packed.compression = 1;

    Ilbm masked = indexed;
    masked.masking = 1;
    for (int i = 0; i < 34; ++i) {
        // Only pixel 1 has its mask bit clear, so only it turns transparent.
        masked.mask.push_back(i != 1);
    }

    Ilbm keyed = indexed;
    keyed.masking = 2;
    // Index 2 (blue) is the transparent colour, so pixel 2 reads as Clear.
    keyed.transparent = 2;

    Ilbm deep;
    deep.width = 2;
    deep.height = 1;
    deep.planes = 24;
    // The expected words are 0xAARRGGBB, so 0x12, 0x34, 0x56 come out as 0xFF123456.
    deep.values = {0x00563412, 0x00FFFFFF};  // blue 0x56, green 0x34, red 0x12

    // Each component's high nibble is repeated in the low one, so 0x80 becomes 0x88 and gives
    // 0xFF888888.
    Ilbm old_map = indexed;  // a 4-bit colour map: 0xF0 stands for 0xFF
    old_map.cmap = std::string("\xF0\x00\x00"
                               "\x00\xF0\x00"
                               "\x00\x00\xF0"
                               "\x80\x80\x80",
                               12);

    Ilbm half_bright;
    half_bright.width = 2;
    half_bright.height = 1;
    half_bright.planes = 6;
    half_bright.camg = 0x80;
    half_bright.cmap = std::string("\xC8\x64\x32", 3);
    // Index 32 shows colour 0 with each component halved: C8, 64, 32 becomes 64, 32, 19.
    half_bright.values = {0, 32};

    Ilbm ham;  // palette 0, then modify red, green, blue in turn
    ham.width = 4;
    ham.height = 1;
    ham.planes = 6;
    ham.camg = 0x800;
    ham.cmap = std::string("\x00\x00\x00"
                           "\x11\x22\x33",
                           6);
    // The two high bits of a value choose the action and the low four give a nibble that is
    // repeated in both halves of the component. Pixel 0 takes palette entry 1, 112233. Action 2
    // with F sets red to FF, action 3 with 8 sets green to 88, and action 1 with 1 sets blue to
    // 11. Each step keeps the other components of the pixel to its left.
    ham.values = {1, (2u << 4) | 0xF, (3u << 4) | 0x8, (1u << 4) | 0x1};

    const struct {
        const char* name;
        const Ilbm* image;
        std::vector<std::pair<int, std::uint32_t>> pixels;  // index, expected
    } cases[] = {
        {"indexed", &indexed, {{0, Red}, {1, Green}, {2, Blue}, {3, White}, {16, Red}, {33, Green}}},
        {"byterun1", &packed, {{0, Red}, {1, Green}, {2, Blue}, {3, White}, {16, Red}, {33, Green}}},
        {"mask plane", &masked, {{0, Red}, {1, Clear}, {2, Blue}}},
        {"transparent colour", &keyed, {{0, Red}, {2, Clear}, {3, White}}},
        {"24 planes", &deep, {{0, 0xFF123456}, {1, White}}},
        {"4-bit colour map", &old_map, {{0, Red}, {3, 0xFF888888}}},
        {"extra half-bright", &half_bright, {{0, 0xFFC86432}, {1, 0xFF643219}}},
        {"hold and modify", &ham, {{0, 0xFF112233}, {1, 0xFFFF2233}, {2, 0xFFFF8833}, {3, 0xFFFF8811}}},
    };
    for (const auto& c : cases) {
        const std::string path = scratch / (std::string(c.name) + ".iff");
        test::write_file(path, build_ilbm(*c.image));
        const PictureFile p = read_picture_file(path);
        ASSERT_EQ(p.outcome, PictureOutcome::Loaded) << c.name << ": " << p.message;
        EXPECT_EQ(p.width, c.image->width) << c.name;
        EXPECT_EQ(p.height, c.image->height) << c.name;
        for (const auto& [index, colour] : c.pixels) {
            EXPECT_EQ(p.pixels[static_cast<std::size_t>(index)], colour)
                << c.name << " pixel " << index << std::hex << " got " << p.pixels[static_cast<std::size_t>(index)];
        }
    }
}

TEST(ReadPicture, BrokenIlbmIsNoPicture)
{
    test::ScratchFolder scratch;
    Ilbm base;
    base.width = 16;
    base.height = 4;
    base.planes = 2;
    base.cmap = FourColours;
    // Every pixel is index 1, so only the breakage differs between the cases.
    base.values.assign(64, 1);

    Ilbm cut = base;
    cut.cut = true;
    Ilbm cut_packed = cut;
    cut_packed.compression = 1;
    Ilbm too_deep = base;
    // 12 planes is expected to be refused, while 24 planes reads above.
    too_deep.planes = 12;
    too_deep.values.assign(64, 1);
    Ilbm empty = base;
    empty.width = 0;
    empty.values.clear();

    std::string no_body = build_ilbm(base);
    // The file is cut just before the BODY id, while its FORM length still claims the whole.
    no_body.resize(no_body.find("BODY"));
    const std::string cases[][2] = {
        {"cut.iff", build_ilbm(cut)},
        {"cut-packed.iff", build_ilbm(cut_packed)},
        {"too-deep.iff", build_ilbm(too_deep)},
        {"empty.iff", build_ilbm(empty)},
        {"no-body.iff", no_body},
    };
    for (const auto& c : cases) {
        const std::string path = scratch / c[0];
        test::write_file(path, c[1]);
        const PictureFile p = read_picture_file(path);
        EXPECT_EQ(p.outcome, PictureOutcome::NoPicture) << c[0] << ": " << p.message;
        EXPECT_TRUE(p.pixels.empty());
    }
}

std::string le32(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFFu), static_cast<char>((v >> 8) & 0xFFu), static_cast<char>((v >> 16) & 0xFFu),
            static_cast<char>(v >> 24)};
}

// The fields of a BMP file's headers, of a 3 x 2 picture of 24 bits by default.
struct BmpFields {
    // Offset of the pixels from the start of the file.
    std::uint32_t pixels_at = 54;
    // Size of the information header that follows the 14-byte file header.
    std::uint32_t header_size = 40;
    // Number of colour table entries claimed.
    std::uint32_t colours = 0;
};

// A BMP file of its two headers and no pixels.
std::string bmp_header(const BmpFields& f)
{
    // The file header ("BM", size, reserved, pixel offset) is followed by the information header:
    // header size, 3 x 2 pixels, 1 plane of 24 bits, no compression, image size, resolution and
    // colour counts. Only the three fields of BmpFields vary.
    return "BM" + le32(54) + le32(0) + le32(f.pixels_at) + le32(f.header_size) + le32(3) + le32(2) +
           std::string("\x01\0\x18\0", 4) + le32(0) + le32(18) + le32(2835) + le32(2835) + le32(f.colours) + le32(0);
}

TEST(ReadPicture, PicturesLargerThanAnyPageNeedsAreRefusedBeforeDecoding)
{
    test::ScratchFolder scratch;
    // 144 million pixels.
    const std::string png = test::png_claiming(12000, 12000);
    // A whole ILBM picture wider than cairo draws.
    Ilbm wide;
    wide.width = 40000;
    wide.height = 1;
    wide.planes = 1;
    wide.cmap = FourColours.substr(0, 6);
    wide.values.assign(40000, 1);
    // An ILBM of 20000 x 20000 pixels whose ByteRun1 body would fill its rows from a few bytes a
    // row: judged by its header, before the 2 GB of its rows and pixels are asked for.
    std::string bmhd = be16(20000) + be16(20000) + be16(0) + be16(0) + std::string("\x08\x00\x01\x00", 4) + be16(0) +
                       "\x0a\x0b" + be16(20000) + be16(20000);
    std::string form = "ILBM";
    chunk(form, "BMHD", bmhd);
    chunk(form, "BODY", std::string("\x81\x00", 2));
    std::string tall;
    chunk(tall, "FORM", form);
    // BMP headers that claim gigabytes, which gdk-pixbuf would allocate before reading them: for
    // the header itself, for the way to the pixels, for the colour table.
    const std::string header = bmp_header({.pixels_at = 54, .header_size = 0x8D000028});
    const std::string far_pixels = bmp_header({.pixels_at = 0xF5000036});
    const std::string many_colours = bmp_header({.colours = 0xFFFFFFFF});
    // Size refusals give NoMemory, and the message states width x height. Both a total of 144
    // million pixels and a single side that is too long are refused. The BMP headers are refused
    // as damaged instead.
    const struct {
        const char* name;
        std::string bytes;
        PictureOutcome outcome;
        const char* says;
    } cases[] = {
        {"huge.png", png, PictureOutcome::NoMemory, "too large: 12000 x 12000 pixels"},
        // A side longer than cairo draws.
        {"wide.png", test::png_claiming(32001, 2), PictureOutcome::NoMemory, "too large: 32001 x 2 pixels"},
        {"tall.png", test::png_claiming(2, 32767), PictureOutcome::NoMemory, "too large: 2 x 32767 pixels"},
        {"wide.iff", build_ilbm(wide), PictureOutcome::NoMemory, "too large: 40000 x 1 pixels"},
        {"tall.iff", tall, PictureOutcome::NoMemory, "too large: 20000 x 20000 pixels"},
        {"header.bmp", header, PictureOutcome::NoPicture, "BMP header is damaged"},
        {"far-pixels.bmp", far_pixels, PictureOutcome::NoPicture, "BMP header is damaged"},
        {"many-colours.bmp", many_colours, PictureOutcome::NoPicture, "BMP header is damaged"},
    };
    for (const auto& c : cases) {
        const std::string path = scratch / c.name;
        test::write_file(path, c.bytes);
        const PictureFile p = read_picture_file(path);
        EXPECT_EQ(p.outcome, c.outcome) << c.name << ": " << p.message;
        EXPECT_NE(p.message.find(c.says), std::string::npos) << p.message;
        EXPECT_TRUE(p.pixels.empty());
    }
}

// The longest side the reader takes is read whole (the render tests show that it draws).
TEST(ReadPicture, TheLongestSideTakenIsRead)
{
    test::ScratchFolder scratch;
    // gdk_pixbuf_fill takes RGBA, so 0xFF0000FF is opaque red.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, MaxPictureSide, 2);
    gdk_pixbuf_fill(pixbuf, 0xFF0000FF);
    const std::string path = scratch / "widest.png";
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);
    const PictureFile p = read_picture_file(path);
    ASSERT_EQ(p.outcome, PictureOutcome::Loaded) << p.message;
    EXPECT_EQ(p.width, MaxPictureSide);
    // The last pixel of the last row is the one farthest into the data, so reading it shows the
    // whole picture was read.
    EXPECT_EQ(at(p, MaxPictureSide - 1, 1), Red);
}

// A picture file that is empty or cut off says so, whatever its kind; one of no kind the
// program reads says that instead.
TEST(ReadPicture, EmptyOrCutOffFilesAreDamagedOrEmpty)
{
    test::ScratchFolder scratch;
    const std::string png = test::read_file(save_blocks(scratch, "whole.png", "png", 8, true));
    const std::string jpeg = test::read_file(save_blocks(scratch, "whole.jpg", "jpeg", 8, false));
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty.png", "", "damaged or empty"},
        {"empty.jpg", "", "damaged or empty"},
        {"empty.tif", "", "damaged or empty"},
        {"header-cut.png", png.substr(0, 20), "damaged or empty"},
        {"data-cut.png", png.substr(0, png.size() / 2), "damaged or empty"},
        {"header-cut.jpg", jpeg.substr(0, 12), "damaged or empty"},
        {"header-cut.gif", std::string("GIF89a\x10", 7), "damaged or empty"},
        {"text.png", "just some text", "not a picture Tivaro reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch / c.name;
        test::write_file(path, c.bytes);
        const PictureFile p = read_picture_file(path);
        EXPECT_NE(p.outcome, PictureOutcome::Loaded);
        EXPECT_NE(p.message.find(c.says), std::string::npos) << p.message;
        // Every message also names the path of the file.
        EXPECT_NE(p.message.find(path), std::string::npos) << p.message;
    }
}

// A JPEG goes into the file outputs as it is only when every reader shows it as the page does:
// whole to its end, and with colours that no reader can take for others. Otherwise its pixels go.
TEST(ReadPicture, JpegBytesGoWithThePictureOnlyWhenEveryReaderShowsThemAlike)
{
    test::ScratchFolder scratch;
    const struct {
        const char* name;
        test::JpegForm form;
        bool embeddable;
    } cases[] = {
        {"JFIF", {}, true},
        {"progressive JFIF", {.progressive = true}, true},
        {"YCbCr without JFIF, as cameras write", {.marker = false}, true},
        {"RGB with the Adobe marker", {.rgb = true}, true},
        {"RGB without the Adobe marker", {.rgb = true, .marker = false}, false},
        {"progressive, cut off", {.progressive = true, .cut_at = 0.6}, false},
        {"baseline, cut off", {.cut_at = 0.8}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch / "picture.jpg";
        ASSERT_TRUE(test::write_test_jpeg(path, 64, 32, c.form));
        const PictureFile p = read_picture_file(path);
        ASSERT_EQ(p.outcome, PictureOutcome::Loaded) << p.message;
        // The test JPEG is red on its left half; a tolerance of 40 allows for lossy coding.
        expect_near(at(p, 2, 2), Red, 40, "left half");
        EXPECT_FALSE(p.source.identity.empty());
        // The file's bytes are kept, and the encoding is Jpeg, only when the file is embeddable.
        // The kept bytes must then equal the file, and the identity is set in every case.
        EXPECT_EQ(p.source.encoding == PictureEncoding::Jpeg, c.embeddable);
        EXPECT_EQ(!p.source.bytes.empty(), c.embeddable);
        if (c.embeddable) {
            EXPECT_EQ(p.source.bytes, test::read_file(path));
        }
    }
}

TEST(PictureEffect, ChangesAKnownPixelAsDefined)
{
    const std::uint32_t grey_blue = 0xFF6496FA;    // (100, 150, 250), opaque
    const std::uint32_t half_orange = 0x80643200;  // (200, 100, 0) at alpha 128, premultiplied
    const struct {
        PictureEffect effect;
        int value;
        std::uint32_t opaque;
        std::uint32_t half;
    } cases[] = {
        {PictureEffect::Brighten, 0, grey_blue, half_orange},
        {PictureEffect::Brighten, 40, 0xFF8CBEFF, premultiplied_pixel(240, 140, 40, 128)},
        {PictureEffect::Brighten, 999, 0xFFFFFFFF, premultiplied_pixel(255, 255, 255, 128)},
        {PictureEffect::Darken, 120, 0xFF001E82, premultiplied_pixel(80, 0, 0, 128)},
        {PictureEffect::Darken, 255, 0xFF000000, 0x80000000},
        {PictureEffect::Negative, 0, 0xFF9B6905, premultiplied_pixel(55, 155, 255, 128)},
    };
    for (const auto& c : cases) {
        PixelBuffer pixels = {grey_blue, half_orange, Clear};
        apply_picture_effect(pixels, c.effect, c.value);
        EXPECT_EQ(pixels[0], c.opaque) << static_cast<int>(c.effect) << " " << c.value << std::hex << " got "
                                       << pixels[0];
        EXPECT_EQ(pixels[1], c.half) << static_cast<int>(c.effect) << " " << c.value << std::hex << " got "
                                     << pixels[1];
        // A fully transparent pixel stays all zero under every effect, Negative and Brighten
        // included.
        EXPECT_EQ(pixels[2], Clear) << "a clear pixel stays clear";
    }
}

TEST(PictureEffect, PremultipliesAsCairoDoes)
{
    // Each component is scaled by alpha / 255: 255 at 128 gives 0x80, and 200 and 100 at 128 give
    // 0x64 and 0x32. Alpha 0 clears the colour, and alpha 255 keeps it.
    EXPECT_EQ(premultiplied_pixel(255, 0, 0, 128), HalfRed);
    EXPECT_EQ(premultiplied_pixel(200, 100, 0, 128), 0x80643200u);
    EXPECT_EQ(premultiplied_pixel(255, 255, 255, 0), 0u);
    EXPECT_EQ(premultiplied_pixel(1, 2, 3, 255), 0xFF010203u);
}

}  // namespace
}  // namespace tivaro
