/*
 * Builds the XML members of an OpenDocument drawing for the import tests and drives the import
 * into the test's own document. odg_content and odg_styles wrap the caller's fragments in a
 * content.xml and a styles.xml skeleton. SetUp points the door's calls at recorders in log_ and
 * gives the import a picture reader that accepts only PNG files, built on cairo. import_members
 * feeds members straight to import_odg_members and commits the result, while import_odg runs the
 * whole open with a chosen unpacker. shown_text reads the imported records' text back in reading
 * order, and TearDown renews the document so the next test starts empty.
 */
#include "odg_test_support.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include <cstring>
#include <filesystem>

#include "app/commands/open_file.h"
#include "core/text_field.h"
#include "io/odg_state.h"

namespace tivaro::test {

std::string odg_content(std::string_view styles, std::string_view shapes)
{
    // The styles land inside office:automatic-styles and the shapes inside one draw:page; both are
    // inserted as they are, unescaped, so a shapes fragment can close this page and open further
    // ones.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                       "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                       "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                       "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                       "office:version=\"1.2\"><office:automatic-styles>";
    text += styles;
    text += "</office:automatic-styles><office:body><office:drawing>"
            "<draw:page draw:name=\"page1\">";
    text += shapes;
    text += "</draw:page></office:drawing></office:body></office:document-content>";
    return text;
}

std::string odg_styles(std::string_view elements)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "office:version=\"1.2\"><office:styles>";
    text += elements;
    text += "</office:styles></office:document-styles>";
    return text;
}

void OdgTest::SetUp()
{
    // Only the path is computed here; it reaches the import as members.folder, and nothing in this
    // file creates the folder.
    folder_ = (std::filesystem::temp_directory_path() / "tivaro-odg-test").string();
    DoorSpies::Calls& app = door_.calls;
    app.show_error = [this](const std::string& message) { log_.errors.push_back(message); };
    app.show_notice = [this](const std::string& message) { log_.notices.push_back(message); };
    // Each call overwrites meta, so a test sees only the five texts of the last call.
    app.set_meta_data = [this](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                               const std::string& e) {
        log_.meta = {a, b, c, d, e};
    };
    // The page size arrives as two texts and is kept as text; apply_page_size is only counted, so
    // a test can tell setting the size from applying it.
    app.set_page_size_text = [this](const std::string& w, const std::string& h) {
        log_.page_width = w;
        log_.page_height = h;
    };
    app.apply_page_size = [this] { ++log_.page_size_applied; };
    app.set_progress = [this](int percent) { log_.progress.push_back(percent); };
    // The application's picture loader, as far as the import relies on it: PNG files become
    // the record's pixels, anything else is refused.
    app.read_picture = [this](const std::string& path, ObjectRecord& record) {
        log_.pictures.push_back(path);
        // cairo hands back an error surface instead of null when the file is missing or is not a
        // PNG, so the status check covers both cases; that surface must still be destroyed.
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(png);
            return -1;
        }
        const int w = cairo_image_surface_get_width(png);
        const int h = cairo_image_surface_get_height(png);
        // One element per pixel: each row copies w*4 bytes to element y*w, one 4-byte pixel of
        // cairo's image format per element.
        PixelBuffer pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        // Flushing first makes any drawing cairo still holds appear in the memory that get_data
        // returns.
        cairo_surface_flush(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        // Source rows start stride bytes apart, and the stride may exceed w*4 because of row
        // padding; destination rows are packed tight. For example, w=3 copies 12 bytes per row
        // while y*stride steps through the source.
        const int stride = cairo_image_surface_get_stride(png);
        for (int y = 0; y < h; ++y) {
            std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], data + y * stride,
                        static_cast<std::size_t>(w) * 4);
        }
        // On success the record takes the picture and its size as floats, and the reader returns
        // 0; a refused file returns -1 and leaves the record untouched.
        record.fill_pixels = make_picture(w, h, std::move(pixels));
        record.fill_pixels_w = static_cast<float>(w);
        record.fill_pixels_h = static_cast<float>(h);
        cairo_surface_destroy(png);
        return 0;
    };
}

void OdgTest::TearDown()
{
    // Renewing the shared document and clearing the selection keeps one test's objects from
    // reaching the next test.
    renew_document(doc);
    doc.SelectedObject = 0;
}

void OdgTest::import_members(const std::string& content, const std::string& styles, const std::string& meta)
{
    OdgMembers members;
    members.folder = folder_;
    members.content = content;
    // An empty string means the member is absent, so a test cannot present an empty styles.xml or
    // meta member that nonetheless exists.
    members.has_styles = !styles.empty();
    members.styles = styles;
    members.has_meta = !meta.empty();
    members.meta = meta;
    // odg is rebuilt from a fresh read request on each call and is left as import_odg_members
    // finished with it, so a test can inspect the import state after the call.
    odg = tivaro::OdgImport(read_request(doc, door_));
    ImportResult result = import_odg_members(odg, members);
    commit_draw_document(doc, door_, result);
}

void OdgTest::import_odg(const std::string& document, const std::string& unpacker)
{
    // The session lives only for this open; the read request uses it for the unpacker, whose path
    // replaces the default tool.
    ToolSession session(door_.tool_waiter(), door_.tool_limits());
    ReadRequest request = read_request(doc, door_, &session);
    request.tools[ExternalTool::Unpacker] = unpacker;
    open_draw_document(doc, door_, document, request);
}

void OdgTest::import_shapes(std::string_view styles, std::string_view shapes)
{
    // No styles.xml and no meta member: only the content is imported.
    import_members(odg_content(styles, shapes));
}

std::string OdgTest::shown_text(int first, int last)
{
    struct Shown {
        float baseline;
        float x;
        std::string text;
    };
    std::vector<Shown> pieces;
    // Records first through last are included, both ends inclusive.
    for (int k = first; k <= last; ++k) {
        const ObjectRecord& record = object(k);
        const std::string text(text_of(record.text_content));
        std::size_t start = 0;
        // Splits the text at each '\n'. Because the loop also runs when start equals the size, a
        // trailing newline yields a last, empty piece: "ab\n" gives "ab" and then "". An empty
        // text yields no piece.
        for (int line = 0; start <= text.size() && !text.empty(); ++line) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            // The baseline is estimated as one font size per line below the record's top. For
            // example, y=28 with size 12 puts lines at 40 and 52.
            pieces.push_back({record.y + static_cast<float>(record.font_size * (line + 1)), record.x,
                              text.substr(start, end - start)});
            start = end + 1;
        }
    }
    // Baselines within 0.5 of each other count as one line and are ordered by x; otherwise the
    // higher baseline comes first. The stable sort keeps the input order of pieces that tie.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Shown& a, const Shown& b) {
        return a.baseline + 0.5f < b.baseline || (std::fabs(a.baseline - b.baseline) <= 0.5f && a.x < b.x);
    });
    std::string shown;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0) {
            // Pieces on one baseline are joined with nothing between them, so words split across
            // frames on a line must carry their own spaces.
            shown += std::fabs(pieces[k].baseline - pieces[k - 1].baseline) <= 0.5f ? "" : "\n";
        }
        shown += pieces[k].text;
    }
    return shown;
}

}  // namespace tivaro::test
