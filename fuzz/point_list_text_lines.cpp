// Point lists and text lines as a document holds them: a polyline whose point list is the
// input, and a text object, a text frame and a table cell whose text is the input, with sizes,
// scales and text styles chosen by the input's first bytes, drawn onto a small page.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/charset.h"
#include "core/document.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "core/text_file.h"
#include "core/text_lines.h"
#include "core/value_ranges.h"
#include "fuzz/support/fuzz_files.h"
#include "render/page_image.h"
#include "render/render_page.h"

using namespace tivaro;

namespace {

// The document the inputs are written into, with the editing state, page image and text work
// area it is drawn with, kept from one input to the next as a run keeps its own.
struct Page {
    Document doc;
    EditorState ed;
    PageImage image;
    TextWorkArea text;
};

Page& page()
{
    static Page p;
    return p;
}

// As far as the numbers of a document read from a file may go.
constexpr float Far = static_cast<float>(FarValue);
constexpr int FarWhole = static_cast<int>(FarValue);

ObjectRecord& add(Document& doc, const char* type_word, FuzzedDataProvider& in)
{
    ObjectRecord& r = doc.ObjectTable[static_cast<std::size_t>(append_object(doc))];
    set_text(r.type_word, type_word);
    r.page = 1;
    r.x = in.ConsumeFloatingPointInRange(-Far, Far);
    r.y = in.ConsumeFloatingPointInRange(-Far, Far);
    r.scale = in.ConsumeFloatingPointInRange(-Far, Far);
    r.angle = in.ConsumeFloatingPointInRange(-Far, Far);
    r.width = in.ConsumeFloatingPointInRange(-Far, Far);
    r.height = in.ConsumeFloatingPointInRange(-Far, Far);
    r.extent_x = in.ConsumeFloatingPointInRange(-Far, Far);
    r.extent_y = in.ConsumeFloatingPointInRange(-Far, Far);
    r.line_width = in.ConsumeIntegralInRange(-FarWhole, FarWhole);
    r.font_size = in.ConsumeIntegralInRange(-FarWhole, FarWhole);
    r.quote_style = in.ConsumeIntegralInRange(0, 2);
    r.bullet_style = in.ConsumeIntegralInRange(0, 4);
    r.text_align = in.ConsumeIntegralInRange(0, 2);
    r.text_valign = in.ConsumeIntegralInRange(0, 2);
    r.underline = in.ConsumeIntegralInRange(0, 2);
    r.stroke_kind = 1;
    r.line_alpha = r.text_alpha = 255;
    set_text(r.font_name, "Arial");
    set_text(r.path, "-");
    set_text(r.fill_picture, "-");
    set_text(r.line_picture, "-");
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Page& p = page();
    p.doc.PageWidth = 300.0;
    p.doc.PageHeight = 300.0;
    make_first_page_image(p.image, p.doc.PageWidth, p.doc.PageHeight);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Page& p = page();
    Document& doc = p.doc;
    renew_document(doc);
    FuzzedDataProvider in(data, size);
    ObjectRecord& polyline = add(doc, "poly", in);
    ObjectRecord& text_object = add(doc, "text", in);
    ObjectRecord& frame = add(doc, "rechteck", in);
    ObjectRecord& cell = add(doc, "1+kasten", in);
    doc.PlainTextLines = in.ConsumeBool();
    const std::string rest = in.ConsumeRemainingBytesAsString();

    // The text as a text file brings it: UTF-8 taken into the document's character set.
    const std::string text = text_file_to_document_text(rest).text;
    set_text(polyline.path, text, TextFit::Cut);
    for (ObjectRecord* r : {&text_object, &frame, &cell}) {
        set_text(r->text_content, text, TextFit::Cut);
    }

    PolylineVertices vertices;
    const int count = parse_point_list(doc, 1, vertices);
    fuzz::expect(count >= 0 && count <= MaxPolylineVertices, "a point list gives at most its vertex limit");
    const int lines = text_line_count(text);
    for (int n = 0; n < lines && n < 50; ++n) {
        prepare_text_line(p.text, text_line_at(text, n), text_object.quote_style, text_object.bullet_style,
                          doc.PlainTextLines);
        fuzz::expect(is_valid_utf8(text_line(p.text)), "a prepared text line is UTF-8");
    }
    split_text_block(p.text, text);
    render_page(doc, p.ed, p.image, p.text, 1, 0);
    return 0;
}
