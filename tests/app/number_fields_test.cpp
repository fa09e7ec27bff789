// The number fields of the "Attribute" window's Info page: each shows the longest value the
// panel writes into it, with its unit, whole and within the width it is given; a typed position
// or size lands within the range of the sliders, never wrapped, and letters leave the old value.

#include <cstdio>
#include <string>

#include "app/windows/gadget_builders.h"
#include "app/windows/page_size_buttons.h"
#include "canvas/show_page.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "core/units.h"
#include "panel_fixture.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

class NumberFields : public PanelTest {
protected:
    void render() { show_page(program.page_view(), doc.SelectedObject); }

    // What the user types into a field, with Return, and what the loop then does.
    void type(gui::StringGadget& field, const std::string& text)
    {
        driver->enter(field, text);
        run_queued();
    }
};

std::string length_in(float points, const std::string& unit)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(points_to_unit(unit, points)), unit.c_str());
    return text;
}

// UTF-8 characters: every byte but the continuation bytes starts one.
long characters(const std::string& text)
{
    long count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

TEST_F(NumberFields, EachFieldShowsTheLongestValueWithItsUnitWholeAndHasRoomForIt)
{
    // An object at the far corner of the largest page, negative, with the widest line and
    // corner, in every unit.
    constexpr float Far = -14400.0f;
    for (const std::string unit : {"cm", "inch", "pt"}) {
        SCOPED_TRACE(unit);
        reset_document();
        install_panel_services(program);
        follow_pages_in_the_object_list();
        set_text(doc.ObjectTable[0].unit, unit);
        ObjectRecord& r = test::add_rectangle(doc, Far, Far, Far, Far);
        r.line_width = 100;
        r.corner_radius = 100;
        r.angle = -359.99f;
        doc.SelectedObject = 1;
        render();
        const std::pair<gui::StringGadget*, std::string> fields[] = {
            {g.attribute.info.ObjectXString, length_in(Far, unit)},
            {g.attribute.info.ObjectYString, length_in(Far, unit)},
            {g.attribute.info.ObjectWidthString, length_in(Far, unit)},
            {g.attribute.info.ObjectHeightString, length_in(Far, unit)},
            {g.attribute.info.ObjectAngleString, "-359.99\xc2\xb0"},
            {g.attribute.info.LineWidthString, length_in(100, unit)},
            {g.attribute.info.CornerRadiusString, length_in(100, unit)},
        };
        for (const auto& [field, text] : fields) {
            EXPECT_EQ(field->contents(), text) << "the value is shown whole";
            const std::string& sample = field->get_text(gui::Attr::FixWidthText);
            EXPECT_GE(characters(sample), characters(text)) << text << " has room in the field";
        }
    }
    // The longest of them all sets the width of every field, the page size's too.
    for (const gui::StringGadget* field :
         {g.attribute.info.ObjectXString, g.attribute.info.ObjectYString, g.attribute.info.ObjectWidthString,
          g.attribute.info.ObjectHeightString, g.attribute.info.ObjectAngleString, g.attribute.info.LineWidthString,
          g.attribute.info.CornerRadiusString, g.size.PageWidthString, g.size.PageHeightString})
        EXPECT_EQ(field->get_text(gui::Attr::FixWidthText), NumberFieldSample);
}

TEST_F(NumberFields, TypedPositionsAndSizesLandWithinTheSlidersRanges)
{
    ObjectRecord& rect = test::add_rectangle(doc, 100, 100, 50, 40);
    ObjectRecord& line = test::add_object(doc, type_words::Line);
    line.x = 100;
    line.y = 100;
    line.extent_x = 30;
    line.extent_y = -20;
    struct Case {
        ObjectRecord* object;
        gui::StringGadget* const* field;
        const char* typed;
        float ObjectRecord::*member;
        float value;  // the record's after Return
    };
    // The A4 page: positions 0..595 across and 0..842 down, sizes as far as the page reaches.
    const Case cases[] = {
        {&rect, &g.attribute.info.ObjectXString, "99999999", &ObjectRecord::x, 595},
        {&rect, &g.attribute.info.ObjectXString, "-40", &ObjectRecord::x, 0},
        {&rect, &g.attribute.info.ObjectYString, "1e300", &ObjectRecord::y, 842},
        {&rect, &g.attribute.info.ObjectYString, "-1e300", &ObjectRecord::y, 0},
        {&rect, &g.attribute.info.ObjectYString, "300", &ObjectRecord::y, 300},
        {&rect, &g.attribute.info.ObjectWidthString, "99999999", &ObjectRecord::extent_x, 595},
        {&rect, &g.attribute.info.ObjectWidthString, "-10", &ObjectRecord::extent_x, 0},
        {&rect, &g.attribute.info.ObjectHeightString, "99999999", &ObjectRecord::extent_y, 842},
        {&rect, &g.attribute.info.ObjectHeightString, "120", &ObjectRecord::extent_y, 120},
        // Letters: refused, the object as it was.
        {&rect, &g.attribute.info.ObjectHeightString, "abc", &ObjectRecord::extent_y, 120},
        {&rect, &g.attribute.info.ObjectXString, "x12", &ObjectRecord::x, 0},
        // A line's size is the way it runs: it may point left or up, as far as the page.
        {&line, &g.attribute.info.ObjectWidthString, "-99999999", &ObjectRecord::extent_x, -595},
        {&line, &g.attribute.info.ObjectHeightString, "-50", &ObjectRecord::extent_y, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        doc.SelectedObject = test::index_of(doc, *c.object);
        render();
        type(**c.field, c.typed);
        EXPECT_FLOAT_EQ(c.object->*c.member, c.value);
    }
    // The sliders show what the object holds; the field shows it again with its unit, also
    // after letters.
    doc.SelectedObject = test::index_of(doc, rect);
    type(*g.attribute.info.ObjectXString, "123456");
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 595);
    EXPECT_EQ(g.attribute.info.ObjectXString->contents(), "595.00pt");
    type(*g.attribute.info.ObjectXString, "abc");
    EXPECT_EQ(g.attribute.info.ObjectXString->contents(), "595.00pt");

    // A size typed for a scaled object is the size shown: the page's width at most.
    rect.scale = 2;
    type(*g.attribute.info.ObjectWidthString, "5000");
    EXPECT_FLOAT_EQ(rect.extent_x, 595.0f / 2);

    // Line width and corner radius keep to their sliders' 0..100.
    type(*g.attribute.info.LineWidthString, "1e12");
    EXPECT_EQ(rect.line_width, 100);
    EXPECT_EQ(g.attribute.linestyle.LineWidthSlider->value(), 100);
    type(*g.attribute.info.CornerRadiusString, "-7");
    EXPECT_EQ(rect.corner_radius, 0);

    // On a larger page the sliders reach further, and so do typed values.
    doc.PageWidth = 842;
    doc.PageHeight = 1191;
    follow_page_size_in_sliders(program.gadgets.attribute.transformation, program.doc);
    type(*g.attribute.info.ObjectXString, "99999");
    EXPECT_FLOAT_EQ(rect.x, 842);
    type(*g.attribute.info.ObjectHeightString, "99999");
    EXPECT_FLOAT_EQ(rect.extent_y, 1191.0f / 2);
}

TEST_F(NumberFields, TypedValuesInOtherUnitsLandWithinTheSameRange)
{
    set_text(doc.ObjectTable[0].unit, "cm");
    ObjectRecord& rect = test::add_rectangle(doc, 100, 100, 50, 40);
    doc.SelectedObject = 1;
    render();
    type(*g.attribute.info.ObjectXString, "300");  // 300 cm is far beyond the page's 595 points
    EXPECT_FLOAT_EQ(rect.x, 595);
    EXPECT_EQ(g.attribute.info.ObjectXString->contents(), length_in(595, "cm"));
    type(*g.attribute.info.ObjectXString, "10");  // 283.46 points, cut to whole points
    EXPECT_FLOAT_EQ(rect.x, 283);
}

}  // namespace
}  // namespace tivaro::app_testing
