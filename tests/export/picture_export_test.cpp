// Pictures in the exported files: a JPEG shown as its file stores it goes in as the file's own
// bytes, once however often the page shows it; a picture whose pixels an effect changed goes in
// as its pixels, once too. What each reader shows of them is the picture.

#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "platform/sys/picture_store.h"
#include "tests/export/export_fixture.h"
#include "tests/export/file_tools.h"
#include "tests/support/png_bytes.h"
#include "tests/support/sample_photo.h"
#include "tests/support/test_jpeg.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;
using test::OpaqueWhite;

std::string read_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t count_of(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

// The images pdfimages lists, by the PDF object that holds each: its encoding ("jpeg" for a
// JPEG stream, "image" for pixels) and how often the pages draw it.
struct PdfImage {
    std::string encoding;
    int drawn = 0;
};
std::map<std::string, PdfImage> pdf_images(const fs::path& file)
{
    const test::ToolRun run = test::run_tool({"pdfimages", "-list", file.string()});
    EXPECT_TRUE(run.ok) << run.output;
    std::map<std::string, PdfImage> images;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
        // page num type width height color comp bpc enc interp object generation ...
        if (f.size() < 12 || f[2] != "image") {
            continue;
        }
        PdfImage& image = images[f[10]];
        image.encoding = f[8];
        ++image.drawn;
    }
    return images;
}

class PictureExport : public test::ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        photo = scratch / "photo.jpg";
        ASSERT_TRUE(test::write_sample_photo(photo, 600, 400));
    }

    // A picture object of the file's picture, shown w points wide at (x, y), as the picture
    // command leaves one.
    ObjectRecord& place(const PictureRef& picture, float x, float y, float w)
    {
        ObjectRecord& r = add_object("bild");
        set_text(r.fill_picture, photo.string());
        r.fill_pixels = picture;
        r.fill_pixels_w = static_cast<float>(picture->width());
        r.fill_pixels_h = static_cast<float>(picture->height());
        r.x = x;
        r.y = y;
        r.extent_x = w;
        r.extent_y = w * r.fill_pixels_h / r.fill_pixels_w;
        r.fill_kind = 4;
        r.fill_repeat = 1;
        r.stroke_kind = 0;
        return r;
    }

    // Ten placements of the photograph and, when asked, an eleventh shown in negative.
    void build_page(bool with_negative)
    {
        const StoredPicture plain = store.read(photo.string());
        ASSERT_NE(plain.picture, nullptr) << plain.message;
        for (int i = 0; i < 10; ++i) {
            const int row = i / 5;
            place(plain.picture, 20.0f + 50.0f * static_cast<float>(i % 5), 20.0f + 150.0f * static_cast<float>(row),
                  120.0f - 8.0f * static_cast<float>(i));
        }
        if (with_negative) {
            const StoredPicture negative = store.read(photo.string(), {PictureEffect::Negative, 0});
            ASSERT_NE(negative.picture, nullptr) << negative.message;
            place(negative.picture, 300, 500, 250);
        }
    }

    fs::path exported(const std::string& name, int format)
    {
        fs::path file = test::export_output_dir() / name;
        const Status status = export_document(file.string(), format, 300);
        EXPECT_TRUE(status) << status.message;
        return file;
    }

    PictureStore store;
    fs::path photo;
};

// A photograph whose file gives it no longer (its copy gone where it could not be held open).
class GoneDecoder final : public PixelDecoder {
public:
    std::optional<ScaledPixels> decode(int, int) const override { return std::nullopt; }
    std::optional<std::string> bytes() const override { return std::nullopt; }
};

class NamedCopy final : public DocumentCopy {
public:
    explicit NamedCopy(std::string placed_from) : placed_from_(std::move(placed_from)) {}
    const std::string& path() const override { return path_; }
    const std::string& placed_from() const override { return placed_from_; }

private:
    std::string path_ = "/nowhere/placed-gone.jpg";
    std::string placed_from_;
};

TEST_F(PictureExport, AnExportThatCannotDrawAPictureFailsNamingItAndWritesNothing)
{
    PictureSource source;
    source.encoding = PictureEncoding::Jpeg;
    source.identity = "gone";
    source.copy = std::make_shared<NamedCopy>("/home/user/holiday.jpg");
    place(make_picture(600, 400, std::make_shared<GoneDecoder>(), std::make_shared<DecodedBudget>(), source), 50, 50,
          300);
    add_block(50, 400, 100, 100, 255, 0, 0);
    const struct {
        int format;  // -1: PNG
        const char* name;
    } outputs[] = {{ExportPdf, "gone.pdf"},
                   {ExportEps, "gone.eps"},
                   {ExportSvg, "gone.svg"},
                   {ExportPostScript, "gone.ps"},
                   {-1, "gone.png"}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name);
        const std::string file = scratch_file(output.name);
        const Status status = output.format < 0 ? export_png(1, file) : export_document(file, output.format, 300);
        EXPECT_FALSE(status);
        EXPECT_NE(status.message.find("/home/user/holiday.jpg"), std::string::npos) << status.message;
        EXPECT_NE(status.message.find("cannot be drawn"), std::string::npos) << status.message;
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(PictureExport, PdfHoldsTheJpegFileOnceAndThePixelsOfTheNegativeOnce)
{
    build_page(true);
    const fs::path file = exported("photo-placements.pdf", ExportPdf);
    const auto images = pdf_images(file);
    ASSERT_EQ(images.size(), 2u) << "one JPEG stream and one image of pixels";
    int jpeg_drawn = 0;
    int pixels_drawn = 0;
    for (const auto& [object, image] : images) {
        (image.encoding == "jpeg" ? jpeg_drawn : pixels_drawn) += image.drawn;
    }
    EXPECT_EQ(jpeg_drawn, 10);
    EXPECT_EQ(pixels_drawn, 1);

    // The stream is the file itself, byte for byte.
    const fs::path extracted = scratch / "extracted";
    ASSERT_TRUE(test::run_tool({"pdfimages", "-j", file.string(), extracted.string()}).ok);
    std::set<std::string> jpegs;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        if (entry.path().filename().string().starts_with("extracted") && entry.path().extension() == ".jpg") {
            jpegs.insert(read_bytes(entry.path()));
        }
    }
    ASSERT_EQ(jpegs.size(), 1u);
    EXPECT_TRUE(*jpegs.begin() == read_bytes(photo)) << "the embedded JPEG differs from the file";
    EXPECT_LT(fs::file_size(file), fs::file_size(photo) + 600u * 400u * 3u) << "the file is embedded once";

    // And the page shows the pictures where they are.
    const auto pages = test::rasterise_pages(file, ExportPdf, "photo-placements");
    ASSERT_EQ(pages.size(), 1u);
    const SurfaceHolder page = test::read_page_on_paper(pages[0]);
    EXPECT_NE(test::pixel_at(page.get(), 60, 40), OpaqueWhite);
    EXPECT_EQ(test::pixel_at(page.get(), 580, 820), OpaqueWhite);
}

TEST_F(PictureExport, PdfOfPicturesWithEffectsOnlyHoldsNoJpeg)
{
    const StoredPicture negative = store.read(photo.string(), {PictureEffect::Negative, 0});
    ASSERT_NE(negative.picture, nullptr);
    place(negative.picture, 50, 50, 300);
    place(negative.picture, 50, 400, 200);
    const auto images = pdf_images(exported("photo-negative.pdf", ExportPdf));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NE(images.begin()->second.encoding, "jpeg");
    EXPECT_EQ(images.begin()->second.drawn, 2);
}

// Printed at its own pixels or more, the photograph goes into PostScript and EPS as its file.
TEST_F(PictureExport, PostScriptAndEpsCarryTheJpegAsItIs)
{
    const StoredPicture plain = store.read(photo.string());
    ASSERT_NE(plain.picture, nullptr) << plain.message;
    place(plain.picture, 50, 50, 300);
    place(plain.picture, 50, 400, 150);
    for (const auto& [name, format] :
         {std::pair{"photo-placements.ps", ExportPostScript}, std::pair{"photo-placements.eps", ExportEps}}) {
        SCOPED_TRACE(name);
        const std::string text = read_bytes(exported(name, format));
        EXPECT_GE(count_of(text, "/DCTDecode"), 1u);
        // The JPEG's own bytes are far fewer than the pixels in any other form.
        EXPECT_LT(text.size(), 3 * fs::file_size(photo) + 200000u);
    }
}

// The widest image a PostScript file draws, by the widths its image dictionaries give.
int widest_postscript_image(const std::string& text)
{
    int widest = 0;
    const std::string key = "/Width ";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        widest = std::max(widest, std::atoi(text.c_str() + at + key.size()));
    }
    return widest;
}

// What decodes a picture, noting the widest copy it handed over.
class RecordedDecoder final : public PixelDecoder {
public:
    explicit RecordedDecoder(std::shared_ptr<const PixelDecoder> decoder) : decoder_(std::move(decoder)) {}
    std::optional<ScaledPixels> decode(int width, int height) const override
    {
        std::optional<ScaledPixels> decoded = decoder_->decode(width, height);
        if (decoded) {
            widest = std::max(widest, decoded->width);
        }
        return decoded;
    }
    std::optional<std::string> bytes() const override { return decoder_->bytes(); }

    mutable int widest = 0;

private:
    std::shared_ptr<const PixelDecoder> decoder_;
};

// Small files that claim 10000 x 10000 pixels, six times on a page: a JPEG of a few hundred
// bytes and a PNG of a megabyte. PostScript and EPS take each at the size it is
// printed (150 points: 625 pixels at 300 an inch), decoded at that size, never at the size the
// file claims.
TEST_F(PictureExport, PostScriptTakesAHugeClaimAtTheSizeItIsPrinted)
{
    const fs::path jpeg = scratch / "claiming.jpg";
    ASSERT_TRUE(test::write_test_jpeg(jpeg, 16, 16, {.claimed_width = 10000, .claimed_height = 10000}));
    ASSERT_LT(fs::file_size(jpeg), 2000u);
    const fs::path png = scratch / "grey.png";
    ASSERT_TRUE(test::write_grey_png(png, 10000, 10000, 1));
    ASSERT_LT(fs::file_size(png), 1'500'000u);
    for (const fs::path& claiming : {jpeg, png}) {
        SCOPED_TRACE(claiming.filename().string());
        renew_document(doc);
        const StoredPicture read = store.read(claiming.string());
        ASSERT_NE(read.picture, nullptr) << read.message;
        ASSERT_EQ(read.picture->width(), 10000);
        ASSERT_NE(read.picture->decoder(), nullptr);
        auto decoder = std::make_shared<RecordedDecoder>(read.picture->decoder());
        auto budget = std::make_shared<DecodedBudget>();
        const PictureRef picture = make_picture(10000, 10000, decoder, budget, read.picture->source());
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                place(picture, 40.0f + 170.0f * static_cast<float>(column), 60.0f + 300.0f * static_cast<float>(row),
                      150);
            }
        }
        for (const auto& [name, format] :
             {std::pair{"claiming.ps", ExportPostScript}, std::pair{"claiming.eps", ExportEps}}) {
            SCOPED_TRACE(name);
            const std::string text = read_bytes(exported(name, format));
            const int widest = widest_postscript_image(text);
            EXPECT_GE(widest, 625);
            EXPECT_LE(widest, 884) << "no image larger than a step above its place on the paper";
            EXPECT_EQ(count_of(text, "/DCTDecode"), 0u) << "no JPEG of other pixels than those drawn";
        }
        EXPECT_GE(decoder->widest, 625);
        EXPECT_LE(decoder->widest, 1250) << "the file is decoded at the size printed, not the size it claims";
        EXPECT_LE(budget->held_bytes(), std::size_t{16} << 20)
            << "the copies held are the size printed, not the 400 MB of the claim";
    }
}

// JPEG files that not every reader would show as the page does go into the files as their
// pixels: a progressive JPEG cut off (poppler shows nothing of it) and an RGB JPEG without its
// Adobe marker (Ghostscript, and the printers it drives, take it for YCbCr). Every reader shows
// the red and the blue half of the picture where the page has them.
TEST_F(PictureExport, JpegsThatReadersWouldShowOtherwiseGoInAsTheirPixels)
{
    const struct {
        const char* name;
        test::JpegForm form;
    } cases[] = {
        {"cut-progressive", {.progressive = true, .cut_at = 0.7}},
        {"rgb-without-marker", {.rgb = true, .marker = false}},
    };
    using test::Blue;
    using test::Red;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renew_document(doc);
        const fs::path file = scratch / (std::string(c.name) + ".jpg");
        ASSERT_TRUE(test::write_test_jpeg(file, 400, 200, c.form));
        const StoredPicture read = store.read(file.string());
        ASSERT_NE(read.picture, nullptr) << read.message;
        place(read.picture, 50, 50, 400);

        const fs::path pdf = exported(std::string(c.name) + ".pdf", ExportPdf);
        const auto images = pdf_images(pdf);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_NE(images.begin()->second.encoding, "jpeg");
        const fs::path postscript = exported(std::string(c.name) + ".ps", ExportPostScript);
        EXPECT_EQ(count_of(read_bytes(postscript), "/DCTDecode"), 0u);

        const struct {
            const char* reader;
            fs::path file;
            int format;  // picks the reader: pdftoppm for PDF, Ghostscript for the others
        } readers[] = {
            {"poppler", pdf, ExportPdf},
            {"ghostscript-pdf", pdf, ExportPostScript},
            {"ghostscript-ps", postscript, ExportPostScript},
        };
        for (const auto& r : readers) {
            SCOPED_TRACE(r.reader);
            const auto pages = test::rasterise_pages(r.file, r.format, std::string(c.name) + "-" + r.reader);
            ASSERT_EQ(pages.size(), 1u);
            const SurfaceHolder page = test::read_page_on_paper(pages[0]);
            EXPECT_TRUE(test::near(test::pixel_at(page.get(), 150, 150), Red, 40));
            EXPECT_TRUE(test::near(test::pixel_at(page.get(), 350, 150), Blue, 40));
        }
    }
}

TEST_F(PictureExport, SvgCarriesTheJpegAndAPngAsTheirFilesOnce)
{
    build_page(false);
    const fs::path png = scratch / "plain.png";
    test::write_plain_png(png, 40, 30, 0.2, 0.6, 0.9);
    const StoredPicture plain_png = store.read(png.string());
    ASSERT_NE(plain_png.picture, nullptr);
    place(plain_png.picture, 300, 600, 80);
    place(plain_png.picture, 400, 600, 80);
    const std::string svg = read_bytes(exported("photo-placements.svg", ExportSvg));
    EXPECT_EQ(count_of(svg, "data:image/jpeg;base64,"), 1u);
    EXPECT_EQ(count_of(svg, "data:image/png;base64,"), 1u);
    for (const fs::path& file : {photo, png}) {
        const std::string bytes = read_bytes(file);
        gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
        EXPECT_NE(svg.find(encoded), std::string::npos) << file << " is not in the SVG as it is";
        g_free(encoded);
    }
}

}  // namespace
}  // namespace tivaro
