// Pictures, SVG drawings and drawing documents as the user brings them into the program and
// takes them out again: a file that cannot be read says why, wherever it comes from; an SVG
// drawing is as sharp in the files as its converter draws it.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/page_size.h"
#include "command_fixture.h"
#include "core/document.h"
#include "core/text_field.h"
#include "export/export_document.h"
#include "platform/sys/external_tool.h"
#include "tests/export/file_tools.h"
#include "tests/platform/sys/scratch.h"
#include "tests/support/page_harness.h"
#include "tests/support/png_bytes.h"

namespace tivaro::app_testing {
namespace {

namespace fs = std::filesystem;

// The root mean square of the colour differences of two pictures of the same size, 0 to 1.
double rms_difference(cairo_surface_t* a, cairo_surface_t* b)
{
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) {
        ADD_FAILURE() << "the pictures differ in size";
        return 1.0;
    }
    double sum = 0.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const test::Rgba p = test::pixel_at(a, x, y);
            const test::Rgba q = test::pixel_at(b, x, y);
            for (const auto& [u, v] : {std::pair{p.r, q.r}, std::pair{p.g, q.g}, std::pair{p.b, q.b}}) {
                const double d = (static_cast<double>(u) - static_cast<double>(v)) / 255.0;
                sum += d * d;
            }
        }
    }
    return std::sqrt(sum / (3.0 * width * height));
}

// The part of a picture file from (x, y), width x height pixels, as an image of its own.
SurfaceHolder cut_out(const fs::path& file, int x, int y, int width, int height)
{
    const SurfaceHolder whole = test::read_page_on_paper(file);
    SurfaceHolder part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(part.get());
    cairo_set_source_surface(cr, whole.get(), -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return part;
}

class PictureFiles : public CommandTest {
protected:
    PictureFiles() { program.ToolAvailable = ToolAvailability::all(true); }

    void drop(const std::vector<std::string>& files)
    {
        driver->drop_files(*g.main.MainWindow, files);
        run_loop();
    }

    fs::path write(const std::string& name, const std::string& bytes)
    {
        fs::path path = out / name;
        test::write_file(path.string(), bytes);
        return path;
    }

    // "Export..." of page 1 in the format entry, as name in the output folder.
    void export_page(int format, const std::string& name)
    {
        driver->press(*g.main.ToolbarExportButton);
        run_loop();
        driver->pick(*g.output.ExportFormatCycle, format);
        driver->answer_file_requester(out.string(), {name}, "Export...");
        driver->press(*g.output.ExportStartButton);
        run_loop();
    }
};

// A picture dropped on the window (or named on the command line: the same door) that cannot be
// read says why, as "Add" / "Picture..." does.
TEST_F(PictureFiles, ADroppedPictureThatCannotBeReadSaysWhy)
{
    // A PNG file cut after its signature and the length and type of its first chunk.
    const std::string png = test::png_claiming(1, 1).substr(0, 16);
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty.jpg", "", "damaged or empty"},
        {"cut.png", png, "damaged or empty"},
        {"wide.png", test::png_claiming(32001, 2), "too large: 32001 x 2 pixels"},
        {"bomb.png", test::png_claiming(30000, 30000), "too large: 30000 x 30000 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = requesters_shown();
        const fs::path path = write(c.name, c.bytes);
        driver->answer_requester("OK", "Error !");
        drop({path.string()});
        EXPECT_EQ(doc.ObjectCount, 0);
        ASSERT_EQ(requesters_shown(), before + 1);
        EXPECT_NE(last_requester_text().find(c.says), std::string::npos) << last_requester_text();
        EXPECT_NE(last_requester_text().find(path.string()), std::string::npos) << last_requester_text();
    }
}

// A drawing document whose pictures cannot be read is imported all the same, and the user is
// told once, with the reason of the first.
TEST_F(PictureFiles, ADrawingDocumentsPictureThatCannotBeReadIsToldOnce)
{
    const fs::path document = drawing_with_frames(out, "bomb.odg", "bomb.png", test::png_claiming(30000, 30000), 5);

    driver->answer_requester("OK", "cannot be read");
    drop({document.string()});
    EXPECT_EQ(doc.ObjectCount, 5) << "the frames are there, without pictures";
    ASSERT_EQ(requesters_shown(), 1u);
    EXPECT_NE(last_requester_text().find("5 pictures of the document cannot be read"), std::string::npos)
        << last_requester_text();
    EXPECT_NE(last_requester_text().find("too large: 30000 x 30000 pixels"), std::string::npos)
        << last_requester_text();
}

// An SVG drawing of thin lines and small text, placed at its own size, is in the PDF and the
// PostScript file as its converter draws it at four times the page's resolution, not as the
// page's picture of a pixel a point enlarged; also once its file is gone.
TEST_F(PictureFiles, AnSvgDrawingIsAsSharpInTheFilesAsItsConverterDrawsIt)
{
    if (!tool_present(default_tool_path(ExternalTool::Svg2png))) {
        GTEST_SKIP() << "no SVG converter";
    }
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="2in" height="1in" viewBox="0 0 192 96">)"
                      R"(<rect width="192" height="96" fill="#fff"/><g stroke="#000" stroke-width="0.4">)";
    for (int x = 8; x < 184; x += 3) {
        svg += "<line x1=\"" + std::to_string(x) + "\" y1=\"6\" x2=\"" + std::to_string(x + 9) + "\" y2=\"50\"/>";
    }
    svg += R"(</g><text x="8" y="70" font-family="DejaVu Sans" font-size="9">Thin lines, small text: 0123456789</text>)"
           R"(<text x="8" y="86" font-family="DejaVu Serif" font-size="7">as sharp in print as in the drawing</text>)"
           "</svg>";
    const fs::path drawing = write("thin.svg", svg);
    // A page little larger than the drawing, which the readers draw at four times in no time.
    g.size.PageWidthString->set_contents("200");
    g.size.PageHeightString->set_contents("100");
    ASSERT_EQ(apply_page_size(g, doc, ed), 0);
    drop({drawing.string()});
    ASSERT_EQ(doc.ObjectCount, 1) << (requesters_shown() ? last_requester_text() : "");
    const ObjectRecord& r = doc.ObjectTable[1];
    ASSERT_FLOAT_EQ(r.extent_x, 144.0f);
    ASSERT_FLOAT_EQ(r.extent_y, 72.0f);

    // What the converter draws at 288 pixels an inch: four pixels a point.
    const fs::path reference = out / "thin-reference.png";
    ASSERT_TRUE(test::run_tool({"rsvg-convert", "-z", "3", "-o", reference.string(), drawing.string()}).ok);
    const SurfaceHolder expected = cut_out(reference, 0, 0, 576, 288);

    export_page(ExportPdf, "thin");
    fs::remove(drawing);
    choose("Project", "Print...");
    driver->enter(*g.output.PrintDestinationString, (out / "thin.ps").string());
    driver->press(*g.output.PrintStartButton);
    run_loop();
    EXPECT_EQ(requesters_shown(), 0u) << last_requester_text();

    // Poppler as PDF viewers draw with it (its cairo renderer; its own, pdftoppm's, shrinks
    // pictures without smoothing and shifts them by a pixel), and Ghostscript.
    const std::string pdf = (out / "thin.pdf").string();
    const std::string postscript = (out / "thin.ps").string();
    const std::vector<std::string> ghostscript = {
        "gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r288", "-dGraphicsAlphaBits=4"};
    const auto with = [](std::vector<std::string> argv, const std::vector<std::string>& more) {
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
    };
    const struct {
        const char* what;
        std::vector<std::string> rasterise;
        fs::path page;
    } files[] = {
        {"PDF through poppler",
         {"pdftocairo", "-r", "288", "-png", "-singlefile", pdf, (out / "thin-pdf").string()},
         out / "thin-pdf.png"},
        {"PDF through ghostscript", with(ghostscript, {"-sOutputFile=" + (out / "thin-gs.png").string(), pdf}),
         out / "thin-gs.png"},
        {"PostScript through ghostscript",
         with(ghostscript, {"-sOutputFile=" + (out / "thin-ps.png").string(), postscript}), out / "thin-ps.png"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(test::run_tool(f.rasterise).ok);
        const SurfaceHolder drawn = cut_out(f.page, 40, 40, 576, 288);
        const double difference = rms_difference(drawn.get(), expected.get());
        fs::copy_file(f.page, test::export_output_dir() / ("sharp-svg-" + f.page.filename().string()),
                      fs::copy_options::overwrite_existing);
        EXPECT_LT(difference, 0.08) << "a picture of a pixel a point enlarged differs by about 0.19";
    }
}

// When the converter cannot rasterise a drawing again for a file, the file is written all the
// same, with the drawing as the page shows it, and the user is told which drawing and why.
TEST_F(PictureFiles, ADrawingTheConverterCannotRasteriseAgainIsDrawnFromItsPictureAndTold)
{
    if (!tool_present(default_tool_path(ExternalTool::Svg2png))) {
        GTEST_SKIP() << "no SVG converter";
    }
    const fs::path drawing = write("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="1in">)"
                                                 R"(<rect width="96" height="96" fill="#f00"/></svg>)");
    drop({drawing.string()});
    ASSERT_EQ(doc.ObjectCount, 1);
    g.settings.Svg2pngPathString->set_contents(
        test::write_script(out / "broken-converter", "echo out of ink >&2; exit 3"));
    driver->answer_requester("Ok", "These SVG drawings are in the file only as sharp");
    export_page(ExportPdf, "square");
    ASSERT_EQ(requesters_shown(), 1u);
    EXPECT_NE(last_requester_text().find(drawing.string() + ": out of ink"), std::string::npos)
        << last_requester_text();
    const auto pages = test::rasterise_pages(out / "square.pdf", ExportPdf, "square");
    ASSERT_EQ(pages.size(), 1u);
    const SurfaceHolder page = test::read_page_on_paper(pages[0]);
    EXPECT_TRUE(test::near(test::pixel_at(page.get(), 46, 46), test::Rgba{255, 0, 0, 255}, 8));
}

// A drawing loaded with a picture effect is drawn anew for the file with the same effect: the
// file shows what the page shows.
TEST_F(PictureFiles, ADrawingDrawnAnewKeepsItsPictureEffect)
{
    if (!tool_present(default_tool_path(ExternalTool::Svg2png))) {
        GTEST_SKIP() << "no SVG converter";
    }
    const fs::path drawing = write("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="1in">)"
                                                 R"(<rect width="96" height="96" fill="#f00"/></svg>)");
    g.attribute.AttributeWindow->open();
    driver->pick(*g.attribute.colour.PictureEffectCycle, 2);  // "Negtive"
    run_loop();
    drop({drawing.string()});
    ASSERT_EQ(doc.ObjectCount, 1);
    export_page(ExportPdf, "negative");
    EXPECT_EQ(requesters_shown(), 0u) << last_requester_text();
    const auto images = test::run_tool({"pdfimages", "-list", (out / "negative.pdf").string()});
    EXPECT_NE(images.output.find(" 300 "), std::string::npos) << "drawn anew at 300 pixels an inch:\n" << images.output;
    const auto pages = test::rasterise_pages(out / "negative.pdf", ExportPdf, "negative");
    ASSERT_EQ(pages.size(), 1u);
    const SurfaceHolder page = test::read_page_on_paper(pages[0]);
    EXPECT_TRUE(test::near(test::pixel_at(page.get(), 46, 46), test::Rgba{0, 255, 255, 255}, 8));
}

}  // namespace
}  // namespace tivaro::app_testing
