/*
 * Checks the pieces that frame an object before it is drawn: the dash pattern for each style, the
 * matrix that mirrors and shears a point, the refusal of a shear that cannot be inverted, the
 * working-size rule and truncation to whole points. A parameterised test then spoils one value of
 * an object of each of four kinds. It checks that a blue rectangle drawn after that object still
 * appears, and that drawing the spoiled record straight into a fresh cairo context leaves that
 * context without an error status.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/dash.h"
#include "render/kinds.h"
#include "render/object_frame.h"
#include "render/shear_flip.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::OpaqueWhite;
using test::page_pixel;
using test::render;

TEST(DashTable, PatternsByStyle)
{
    // Indexed by dash style. Styles 0, 7 and 8 give an empty pattern, and a negative style does
    // too.
    const std::vector<std::vector<double>> expected = {{},       {2, 2},        {5, 2}, {10, 5}, {10, 10},
                                                       {20, 20}, {15, 2, 5, 2}, {},     {}};
    for (int style = 0; style < static_cast<int>(expected.size()); ++style) {
        const auto pattern = dash_pattern(style);
        // The pattern is copied into a vector so it can be compared with the expected entry
        // element by element.
        EXPECT_EQ(std::vector<double>(pattern.begin(), pattern.end()), expected[style]) << "dash_style " << style;
    }
    EXPECT_TRUE(dash_pattern(-1).empty());
}

TEST(ShearFlip, PointThroughMirrorAndShear)
{
    struct Case {
        int mirror_h, mirror_v;
        float shear_x, shear_y;
        double u, v, x, y;
    };
    // The first case mirrors (10, 4) to (−10, 4) and then shears x by 0.5 × 4, giving −8. Without
    // the mirror the result is 12. Mirroring in v negates y. A y shear of 0.25 adds 0.25 × 8 to y,
    // giving 4. A mirror value of 2 leaves the point unchanged.
    const Case cases[] = {
        {1, 0, 0.5f, 0.0f, 10, 4, -8, 4},  // mirrored first, then sheared
        {0, 0, 0.5f, 0.0f, 10, 4, 12, 4}, {0, 1, 0.0f, 0.0f, 10, 4, 10, -4},
        {0, 0, 0.0f, 0.25f, 8, 2, 8, 4},  {2, 2, 0.0f, 0.0f, 10, 4, 10, 4},  // only 1 mirrors
    };
    for (const Case& c : cases) {
        const cairo_matrix_t m = shear_flip_matrix(c.mirror_h, c.mirror_v, c.shear_x, c.shear_y);
        double x = c.u;
        double y = c.v;
        cairo_matrix_transform_point(&m, &x, &y);
        EXPECT_NEAR(x, c.x, 1e-6);
        EXPECT_NEAR(y, c.y, 1e-6);
    }
}

TEST(ShearFlip, SingularShearIsNotApplied)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    // With shear 1 in both directions the matrix [[1, 1], [1, 1]] has determinant 1 − 1 = 0, so it
    // is refused. A NaN shear is refused as well. Mirroring with shears of 0.5 gives a determinant
    // of magnitude 0.75, which is accepted.
    EXPECT_FALSE(apply_shear_flip(cr, 0, 0, 1.0f, 1.0f));
    EXPECT_FALSE(apply_shear_flip(cr, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0.0f));
    EXPECT_TRUE(apply_shear_flip(cr, 1, 0, 0.5f, 0.5f));
    // The refused shears must leave the context free of any error status.
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

TEST(WorkingSize, MinimumRule)
{
    // 5 from (0.5, 10, 2) and 20 from (−30, 20, 1) are the second argument divided by the third,
    // while (1, 10, 2) keeps its first argument. With a third argument of zero the second comes
    // back whole, where a division would give infinity.
    EXPECT_EQ(working_size(0.5f, 10.0f, 2.0f), 5.0f);
    EXPECT_EQ(working_size(-30.0f, 20.0f, 1.0f), 20.0f);
    EXPECT_EQ(working_size(1.0f, 10.0f, 2.0f), 1.0f);
    EXPECT_EQ(working_size(0.0f, 10.0f, 0.0f), 10.0f) << "no infinity is stored";
    // Truncation is toward zero for both signs, and infinity becomes 0.
    EXPECT_EQ(cut_to_whole_points(12.9f), 12);
    EXPECT_EQ(cut_to_whole_points(-12.9f), -12);
    EXPECT_EQ(cut_to_whole_points(std::numeric_limits<float>::infinity()), 0);
}

// One broken object on the page must not blank the objects drawn after it.
struct Degenerate {
    // Used both as the test name and for printing the parameter.
    const char* name;
    // Changes one or more fields of the record after its ordinary set-up, so the spoiled values
    // replace the sound ones.
    void (*spoil)(ObjectRecord&);
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const Degenerate& d, std::ostream* os)
{
    *os << d.name;
}

class DegenerateGeometry : public test::PageTest, public testing::WithParamInterface<Degenerate> {};

TEST_P(DegenerateGeometry, RestOfPageIsStillDrawn)
{
    // Each word runs on a freshly reset document, so one kind's broken object never lingers into
    // the next.
    for (const char* word : {"rechteck", "kreis", "elipse", "line"}) {
        reset_document();
        auto& broken = add_object(word);
        broken.x = 20;
        broken.y = 20;
        broken.extent_x = 100;
        broken.extent_y = 60;
        // A fill kind, both end markers and a line width are turned on so the spoiled value also
        // reaches those drawing steps.
        broken.fill_kind = 2;
        broken.start_marker = 3;
        broken.end_marker = 5;
        broken.line_width = 3;
        GetParam().spoil(broken);
        // Added after the broken object, so it is drawn after it; (350, 350) is the middle of its
        // 300 to 400 square.
        auto& after = add_rectangle(300, 300, 100, 100);
        test::fill_with(after, 0, 0, 255);
        render();
        EXPECT_EQ(page_pixel(350, 350), (test::Rgba{0, 0, 255, 255})) << GetParam().name << " on a " << word;
        // This point lies away from both objects, so it must stay white and not be painted over.
        EXPECT_EQ(page_pixel(500, 700), OpaqueWhite);
        // The kind routine itself leaves a context it is given usable (the file output draws
        // a whole document into one context).
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
        cairo_t* cr = cairo_create(s);
        // cairo errors are sticky: once a context is in error, it ignores every later drawing
        // call. That is why the status must still be success after this one record.
        draw_record(drawing_on(cr, ExportDrawing), index_of(broken));
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS)
            << GetParam().name << " on a " << word << ": " << cairo_status_to_string(cairo_status(cr));
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, DegenerateGeometry,
    testing::Values(Degenerate{"singular_shear", [](ObjectRecord& r) { r.shear_x = r.shear_y = 1.0f; }},
                    Degenerate{"singular_shear_mirrored",
                               [](ObjectRecord& r) {
                                   // Mirroring only changes the determinant's sign, so 1 −
                                   // (−1)(−1) = 0 stays zero and this pair is singular too.
                                   r.shear_x = r.shear_y = -1.0f;
                                   r.mirror_h = 1;
                               }},
                    Degenerate{"nan_x", [](ObjectRecord& r) { r.x = std::nanf(""); }},
                    Degenerate{"infinite_y", [](ObjectRecord& r) { r.y = HUGE_VALF; }},
                    Degenerate{"nan_angle", [](ObjectRecord& r) { r.angle = std::nanf(""); }},
                    Degenerate{"nan_extent", [](ObjectRecord& r) { r.extent_x = std::nanf(""); }},
                    Degenerate{"infinite_extent", [](ObjectRecord& r) { r.extent_y = -HUGE_VALF; }},
                    Degenerate{"nan_scale", [](ObjectRecord& r) { r.scale = std::nanf(""); }},
                    Degenerate{"zero_scale", [](ObjectRecord& r) { r.scale = 0.0f; }},
                    Degenerate{"zero_size",
                               [](ObjectRecord& r) {
                                   r.extent_x = 0.0f;
                                   r.extent_y = 0.0f;
                               }},
                    Degenerate{"nan_shear", [](ObjectRecord& r) { r.shear_y = std::nanf(""); }},
                    Degenerate{"huge_values",
                               [](ObjectRecord& r) {
                                   // 3e38 is close to the largest float, so sums or products of
                                   // these fields can overflow to infinity.
                                   r.x = 3e38f;
                                   r.extent_x = 3e38f;
                                   r.scale = 3e38f;
                               }},
                    Degenerate{"stretched_picture_without_size",
                               [](ObjectRecord& r) {
                                   // A 2 × 2 picture with fill_repeat 0 is drawn with zero width
                                   // and zero scale.
                                   r.fill_kind = 4;
                                   r.fill_repeat = 0;
                                   r.fill_pixels = make_picture(2, 2, PixelBuffer(4, 0xFF00FF00u));
                                   r.fill_pixels_w = 2;
                                   r.fill_pixels_h = 2;
                                   r.extent_x = 0.0f;
                                   r.scale = 0.0f;
                               }},
                    Degenerate{"picture_smaller_than_its_stated_size",
                               [](ObjectRecord& r) {
                                   r.fill_kind = 4;
                                   r.fill_pixels = make_picture(2, 2, PixelBuffer(4, 0xFF00FF00u));
                                   // The stated 1000 × 1000 far exceeds the four pixels the buffer
                                   // holds.
                                   r.fill_pixels_w = 1000;
                                   r.fill_pixels_h = 1000;
                               }}),
    [](const testing::TestParamInfo<Degenerate>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tivaro
