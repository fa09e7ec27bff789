// Kept label extents: whatever the text, face, size and transformation a label is measured in,
// the kept extents are those cairo measures afresh, and a context in an error state leaves
// nothing behind.

#include <gtest/gtest.h>

#include <cairo.h>

#include "render/cairo_holders.h"
#include "render/label_extents.h"
#include "render/program_fonts.h"

namespace tivaro {
namespace {

struct LabelCase {
    const char* name;
    const char* text;
    const char* family;
    double size;
    double angle;  // degrees
    double scale;
    double x, y;  // where the label is centred
};

// Each case differs from the one before it in one thing the extents depend on (or, for the
// moved label, in one thing they do not).
const LabelCase Cases[] = {
    {"first", "25", "Arial", 10.0, 0.0, 1.0, 25.0, 6.0},
    {"moved", "25", "Arial", 10.0, 0.0, 1.0, 300.5, 6.25},
    {"other_text", "1500", "Arial", 10.0, 0.0, 1.0, 25.0, 6.0},
    {"larger", "1500", "Arial", 18.0, 0.0, 1.0, 25.0, 6.0},
    {"upwards", "1500", "Arial", 18.0, 270.0, 1.0, 6.0, 25.0},
    {"zoomed", "1500", "Arial", 18.0, 270.0, 1.7, 6.0, 25.0},
    {"other_face", "1500", "Courier New", 18.0, 270.0, 1.7, 6.0, 25.0},
};

class LabelExtentsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ensure_program_fonts();
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64));
        cr.reset(cairo_create(surface.get()));
    }

    // Sets the case's font and moves to its label as the rulers do.
    void place(const LabelCase& c)
    {
        cairo_identity_matrix(cr.get());
        cairo_scale(cr.get(), c.scale, c.scale);
        cairo_select_font_face(cr.get(), c.family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr.get(), c.size);
        cairo_translate(cr.get(), c.x, c.y);
        cairo_rotate(cr.get(), c.angle * 3.14159265358979323846 / 180.0);
    }

    SurfaceHolder surface;
    ContextHolder cr;
};

void expect_same(const cairo_text_extents_t& kept, const cairo_text_extents_t& fresh, const char* name)
{
    EXPECT_EQ(kept.x_bearing, fresh.x_bearing) << name;
    EXPECT_EQ(kept.y_bearing, fresh.y_bearing) << name;
    EXPECT_EQ(kept.width, fresh.width) << name;
    EXPECT_EQ(kept.height, fresh.height) << name;
    EXPECT_EQ(kept.x_advance, fresh.x_advance) << name;
    EXPECT_EQ(kept.y_advance, fresh.y_advance) << name;
}

TEST_F(LabelExtentsTest, KeptExtentsAreThoseMeasuredAfresh)
{
    LabelExtents labels;
    // The second round takes every label from the store.
    for (int round = 0; round < 2; ++round) {
        for (const LabelCase& c : Cases) {
            place(c);
            cairo_text_extents_t fresh;
            cairo_text_extents(cr.get(), c.text, &fresh);
            ASSERT_GT(fresh.width, 0.0) << c.name;
            expect_same(labels.of(cr.get(), c.text), fresh, c.name);
        }
    }
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
}

TEST_F(LabelExtentsTest, MovingALabelMeasuresNothingNew)
{
    LabelExtents labels;
    place(Cases[0]);
    labels.of(cr.get(), Cases[0].text);
    place(Cases[1]);
    labels.of(cr.get(), Cases[1].text);
    EXPECT_EQ(labels.size(), 1U);
}

TEST_F(LabelExtentsTest, AContextInAnErrorStateKeepsNothing)
{
    LabelExtents labels;
    place(Cases[0]);
    ContextHolder broken(cairo_create(surface.get()));
    cairo_restore(broken.get());
    ASSERT_NE(cairo_status(broken.get()), CAIRO_STATUS_SUCCESS);
    labels.of(broken.get(), Cases[0].text);
    EXPECT_EQ(labels.size(), 0U);

    cairo_text_extents_t fresh;
    cairo_text_extents(cr.get(), Cases[0].text, &fresh);
    expect_same(labels.of(cr.get(), Cases[0].text), fresh, "after the broken context");
}

}  // namespace
}  // namespace tivaro
