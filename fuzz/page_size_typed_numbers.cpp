// Numbers as the user types them: the page size of the "Size" window, and the position, size,
// angle, line width, corner radius, page and table gadgets with an object of some kind
// selected. The number readers themselves keep their promises: what they write, they read back.
// A page size above the largest page the targets draw is read, but not entered.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/page_size.h"
#include "app/commands/typed_numbers.h"
#include "app/panel/attribute_panel.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/value_ranges.h"
#include "fuzz/support/fuzz_files.h"
#include "fuzz/support/fuzz_program.h"
#include "platform/sys/number_text.h"
#include "render/page_image.h"

using namespace tivaro;

namespace {

// What each entry is typed into, and the command that takes it (0: the gadget's own return).
struct TypedGadget {
    gui::StringGadget** gadget;
    gui::ReturnId command;
};

// The entries of a program's gadgets.
std::array<TypedGadget, 14> typed_gadgets(Gadgets& g)
{
    return {{
        {&g.attribute.info.ObjectXString, 0},
        {&g.attribute.info.ObjectYString, 0},
        {&g.attribute.info.ObjectWidthString, 0},
        {&g.attribute.info.ObjectHeightString, 0},
        {&g.attribute.info.ObjectAngleString, 0},
        {&g.attribute.info.LineWidthString, 0},
        {&g.attribute.info.CornerRadiusString, 0},
        {&g.main.PageNumberGadget, 0},
        {&g.info.MoveToPageString, return_id(CommandId::MoveToTypedPage)},
        {&g.text.TableRowsString, 0},
        {&g.text.TableColumnsString, 0},
        {&g.text.TableWidthString, 0},
        {&g.text.TableFontSizeString, return_id(CommandId::CreateTable)},
        {&g.size.PageWidthString, 0},
    }};
}

constexpr std::array<const char*, 9> Kinds = {"rechteck",    "kreis", "elipse", "line",    "poly",
                                              "customshape", "text",  "bild",   "1+kasten"};

void check_number_readers(const std::string& text)
{
    double value = 0.0;
    if (scan_number(text, value) == 0) {
        return;
    }
    fuzz::expect(std::isfinite(value), "a number read is finite");
    double back = 0.0;
    fuzz::expect(text_to_number(number_to_text(value, 17), back) && back == value,
                 "a number written with 17 digits reads back the same");
    const std::optional<double> typed = typed_number(text);
    fuzz::expect(typed && *typed == within_far(value),
                 "a typed number is the number at the start of the text, kept within its range");
    if (const std::optional<double> side = page_side_points(text); side && std::isfinite(*side)) {
        fuzz::expect(*side == std::trunc(*side), "a page side is a whole number of points");
    }
}

// A page size the program takes but the target does not draw (see LargestDrawnPageSide): the
// readers have seen it, the page stays as it is.
bool drawn_beyond_bound(const std::string& text)
{
    const std::optional<double> side = page_side_points(text);
    return side && *side > fuzz::LargestDrawnPageSide && is_valid_page_size(*side, *side);
}

void select_object(Document& doc, FuzzedDataProvider& in)
{
    ObjectRecord& r = doc.ObjectTable[static_cast<std::size_t>(append_object(doc))];
    set_text(r.type_word, Kinds[in.ConsumeIntegralInRange<std::size_t>(0, Kinds.size() - 1)]);
    r.page = 1;
    r.scale = 1.0f;
    r.x = r.y = 50.0f;
    r.extent_x = r.extent_y = r.width = r.height = 100.0f;
    r.font_size = 18;
    r.line_width = 1;
    set_text(r.path, "10L 10_,100L 50_,");
    set_text(r.fill_picture, "-");
    set_text(r.line_picture, "-");
    set_text(r.text_content, "Text");
    doc.SelectedObject = doc.ObjectCount;
    show_object_properties(fuzz::fuzzed_program().gadgets, doc, fuzz::fuzzed_program().panel, doc.SelectedObject);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::renew_program_document();
    Gadgets& g = fuzz::fuzzed_program().gadgets;
    const std::array<TypedGadget, 14> gadgets = typed_gadgets(g);
    FuzzedDataProvider in(data, size);
    select_object(fuzz::fuzzed_program().doc, in);
    for (int entry = 0; entry < 6 && in.remaining_bytes() > 0; ++entry) {
        const TypedGadget& typed = gadgets[in.ConsumeIntegralInRange<std::size_t>(0, gadgets.size() - 1)];
        const std::string text = in.ConsumeRandomLengthString(40);
        check_number_readers(text);
        if (*typed.gadget == g.size.PageWidthString && drawn_beyond_bound(text)) {
            continue;
        }
        gui::StringGadget& gadget = **typed.gadget;
        gadget.window()->open();
        if (!gadget.usable()) {
            continue;
        }
        fuzz::driver().enter(gadget, text);
        fuzz::run_queued_input();
        if (typed.command != 0) {
            fuzz::fuzzed_program().commands.dispatch(typed.command);
        } else if (*typed.gadget == g.size.PageWidthString) {
            g.size.PageHeightString->set_contents(text, gui::SetMode::Quiet);
            apply_page_size(g, fuzz::fuzzed_program().doc, fuzz::fuzzed_program().ed);
        }
        fuzz::run_queued_input();
        // The main window was open only for its page number: shut again, it draws no canvas of
        // each page size into a window image (see fuzz_program.h).
        g.main.MainWindow->close();
    }
    return 0;
}
