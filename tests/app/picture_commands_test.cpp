// Loading pictures into records and the two picture commands through the built GUI: one picture
// centred, several laid out to the page, the pages they go on, unreadable files, changing the
// picture of a picture object.

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <cairo.h>

#include "app/commands/app_services.h"
#include "app/commands/dispatch.h"
#include "app/commands/picture_loading.h"
#include "core/document.h"
#include "core/text_field.h"
#include "gui_fixture.h"
#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

// Fixture on a fresh document with every window open and a folder of readable and unreadable
// pictures; it drives the picture commands through requester answers set up on the driver.
class Pictures : public GuiTest {
protected:
    Pictures()
    {
        renew_document(doc);
        doc.PictureCount = 0;
        doc.CurrentPage = 1;
        ed.PendingPlacement = false;
        open_all_windows();
        // The pictures are written into the fixture's folder by each test's constructor, and the
        // requester is pointed at them by path.
        pictures = folder / "pictures";
        std::filesystem::create_directories(pictures);
        // Five 800 by 600 pictures of one colour each, red rising and blue falling by 0.2 per
        // file: p1 is red 0.2 and blue 0.8, which the render checks below read back as 0x3300CC.
        for (int i = 1; i <= 5; ++i)
            test::write_plain_png(pictures / ("p" + std::to_string(i) + ".png"), 800, 600, 0.2 * i, 0.0, 1.0 - 0.2 * i);
        // Text under a .png name, so it cannot be decoded as a PNG and takes the error paths.
        std::ofstream(pictures / "broken.png") << "no picture at all";
    }
    // Renews the document again so the records this test made do not carry into the next one.
    ~Pictures() override
    {
        renew_document(doc);
        doc.CurrentPage = 1;
    }

    // Does what the input loop would: every queued ID is drained and dispatched in order, so the
    // commands run with the requester answers set up beforehand.
    void run_queued()
    {
        for (gui::ReturnId id : drain())
            program.commands.dispatch(id);
    }
    void insert(std::vector<std::string> files)
    {
        // The answer is set up before the press so that it is waiting when the picture command
        // shows its "Open" requester during run_queued.
        driver->answer_file_requester(pictures.string(), std::move(files), "Open");
        driver->press(*g.object_palette.PictureToolButton);
        run_queued();
    }

    // The picture loaders into a record of the program's document.
    int load_picture(const std::string& path, int index)
    {
        // Passes the attribute panel's colour widgets, through which the picture effect reaches
        // fill pictures; the line loader below takes no panel and never applies it. Both return 0
        // on success and -1 on failure, with the reason left in PictureError.
        return tivaro::load_picture(program.pictures, g.attribute.colour, program.doc, path, index,
                                    program.request.PictureError);
    }
    int load_line_picture(const std::string& path, int index)
    {
        return tivaro::load_line_picture(program.pictures, program.doc, path, index, program.request.PictureError);
    }
    // Why the last of them that failed failed.
    const std::string& last_picture_error() const { return program.request.PictureError; }

    std::filesystem::path pictures;
};

TEST_F(Pictures, OnePictureIsCentredTwoThirdsOfThePageWide)
{
    // Page 2 rather than 1 shows that the object goes on the page shown.
    doc.CurrentPage = 2;
    insert({"p1.png"});
    ASSERT_EQ(doc.ObjectCount, 1);
    const ObjectRecord& r = doc.ObjectTable[1];
    EXPECT_EQ(text_of(r.type_word), "bild");
    EXPECT_EQ(text_of(r.fill_picture), (pictures / "p1.png").string());
    EXPECT_EQ(r.fill_kind, 4);
    EXPECT_EQ(r.page, 2);
    EXPECT_EQ(r.marked, 1);
    EXPECT_EQ(r.fill_pixels_w, 800.0f);
    EXPECT_EQ(r.fill_pixels_h, 600.0f);
    // The width is two-thirds of the 595 pt page, 396.67, and the height keeps the 800:600 ratio,
    // 396.67 * 0.75 = 297.5; x = (595 - 396.67) / 2 = 99.17 and y = (842 - 297.5) / 2 = 272.25.
    EXPECT_NEAR(r.extent_x, 396.67, 0.01);
    EXPECT_NEAR(r.extent_y, 297.5, 0.01);
    EXPECT_NEAR(r.x, 99.17, 0.01);
    EXPECT_NEAR(r.y, 272.25, 0.01);
    EXPECT_EQ(r.font_size, 18);  // a single picture takes the panel's values
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);

    // Drawn where its box is: the picture's colour inside, white outside.
    render_page(doc, ed, program.page_image, program.text_work, 2, 0);
    const auto* px =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(program.page_image.surface.get()));
    const int stride = cairo_image_surface_get_stride(program.page_image.surface.get()) / 4;
    // Row 420, column 297 falls inside the box (rows 272.25 to 569.75), so it shows p1's colour;
    // the low 24 bits of each 32-bit pixel hold red, green and blue.
    EXPECT_EQ(px[420 * stride + 297] & 0xFFFFFF, 0x3300CCu);
    // Row 260 lies above the box's top edge at 272.25.
    EXPECT_EQ(px[260 * stride + 297] & 0xFFFFFF, 0xFFFFFFu);
    // Column 90 lies left of the box's edge at 99.17.
    EXPECT_EQ(px[420 * stride + 90] & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Pictures, APageMadeThroughTheCommands)
{
    insert({"p1.png"});
    // The width is set before the shapes are made, and the ink count below looks for their
    // outline.
    driver->move_slider(*g.attribute.linestyle.LineWidthSlider, 3);
    drain();
    // Each shape is made by opening the chooser and pressing its button; they become objects 2, 3
    // and 4 after the picture at 1.
    for (gui::PictureButton* shape :
         {g.shapes.ShapeHeartButton, g.shapes.ShapeCalloutButton, g.shapes.ShapeUpArrowButton}) {
        g.shapes.ShapeChooserWindow->open();
        driver->press(*shape);
        run_queued();
    }
    doc.ObjectTable[3].x = 350;  // the callout and the arrow beside the heart
    doc.ObjectTable[4].x = 450;
    doc.ObjectTable[4].y = 600;
    // The H magnet's command runs over the page before the render; the picture's pixel at column
    // 297, row 420 still shows its colour afterwards.
    driver->press(*g.object_palette.MagnetHToolButton);
    run_queued();
    render_page(doc, ed, program.page_image, program.text_work, 1, 0);
    const auto shown_page = std::filesystem::path(TIVARO_APP_TEST_OUTPUT_DIR) / "page_made_by_commands.png";
    std::filesystem::create_directories(shown_page.parent_path());
    // The rendered page is also written out as a file to look at; only the status of the write is
    // checked.
    EXPECT_EQ(cairo_surface_write_to_png(program.page_image.surface.get(), shown_page.c_str()), CAIRO_STATUS_SUCCESS);
    const auto* px =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(program.page_image.surface.get()));
    const int stride = cairo_image_surface_get_stride(program.page_image.surface.get()) / 4;
    EXPECT_EQ(px[420 * stride + 297] & 0xFFFFFF, 0x3300CCu);  // the picture
    EXPECT_EQ(px[150 * stride + 400] & 0xFFFFFF, 0xFFFFFFu);  // inside the callout, unfilled
    int ink = 0;                                              // the callout's left edge
    // Columns 345 to 355 of row 150 span the callout's left edge at x 350. A pixel counts as ink
    // when its low byte, blue, is under 128, and two such pixels are enough.
    for (int x = 345; x < 356; ++x)
        ink += (px[150 * stride + x] & 0xFF) < 128 ? 1 : 0;
    EXPECT_GE(ink, 2);
}

TEST_F(Pictures, FivePicturesAtThreeToAPageFillTwoPagesAndTheNextInsertionGoesOn)
{
    // Entry 2 of the cycle puts three pictures on a page, as the expected pages 1, 1, 1, 2, 2
    // show; drain empties the queue without dispatching it.
    driver->pick(*g.settings.PicturesPerPageCycle, 2);
    drain();
    insert({"p1.png", "p2.png", "p3.png", "p4.png", "p5.png"});
    ASSERT_EQ(doc.ObjectCount, 5);
    const int pages[] = {1, 1, 1, 2, 2};
    // Three bands of the 842 pt page, with centres at 842/6, 842/2 and 5*842/6, which are 140.33,
    // 421 and 701.67.
    const double centres[] = {842.0 / 6, 842.0 / 2, 5 * 842.0 / 6, 842.0 / 6, 842.0 / 2};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const ObjectRecord& r = doc.ObjectTable[i];
        EXPECT_EQ(r.page, pages[i - 1]);
        EXPECT_EQ(r.marked, i);
        // Each picture is half the page wide, 297.5, and centred at x = (595 - 297.5) / 2 =
        // 148.75; the 800:600 ratio gives a height of 223.125.
        EXPECT_NEAR(r.extent_x, 297.5, 0.01);
        EXPECT_NEAR(r.x, (595 - 297.5) / 2, 0.01);
        EXPECT_NEAR(r.y + r.extent_y / 2, centres[i - 1], 0.01);
        // With several pictures the panel's values are not taken: the text and font name are "-"
        // and the size is 0, where a single picture got 18.
        EXPECT_EQ(text_of(r.text_content), "-");
        EXPECT_EQ(text_of(r.font_name), "-");
        EXPECT_EQ(r.font_size, 0);
    }
    EXPECT_FALSE(g.info.ProgressWindow->is_open());

    driver->pick(*g.settings.PicturesPerPageCycle, 1);
    drain();
    // With entry 1, both new pictures go on page 3, the page after the last one filled, not onto
    // page 2, which already holds pictures.
    insert({"p1.png", "p2.png"});
    EXPECT_EQ(doc.ObjectTable[6].page, 3);
    EXPECT_EQ(doc.ObjectTable[7].page, 3);

    // Four to a page fill the quarters: top left, bottom left, top right, bottom right.
    driver->pick(*g.settings.PicturesPerPageCycle, 3);
    drain();
    insert({"p1.png", "p2.png", "p3.png", "p4.png"});
    // The x centres are quarters of 595 but the y centres are thirds of 842, and the order fills
    // the left column top to bottom before the right.
    const double quarter_centres[4][2] = {
        {595 / 4.0, 842 / 3.0}, {595 / 4.0, 2 * 842 / 3.0}, {3 * 595 / 4.0, 842 / 3.0}, {3 * 595 / 4.0, 2 * 842 / 3.0}};
    for (int i = 0; i < 4; ++i) {
        const ObjectRecord& r = doc.ObjectTable[8 + i];
        EXPECT_EQ(r.page, 4);
        EXPECT_NEAR(r.x + r.extent_x / 2, quarter_centres[i][0], 0.01);
        EXPECT_NEAR(r.y + r.extent_y / 2, quarter_centres[i][1], 0.01);
    }
}

TEST_F(Pictures, InsertionStartsOnTheCurrentPageAndAfreshAfterNew)
{
    // One to a page, into a document that already holds objects: the pages follow the page
    // shown, not the records' numbers.
    for (int i = 0; i < 4; ++i)
        append_object(doc);
    // The four appended records do not decide where insertion starts: page 5 is the page shown,
    // and with entry 0, one per page, three pictures land on 5, 6 and 7.
    doc.CurrentPage = 5;
    driver->pick(*g.settings.PicturesPerPageCycle, 0);
    drain();
    insert({"p1.png", "p2.png", "p3.png"});
    EXPECT_EQ(doc.ObjectTable[5].page, 5);
    EXPECT_EQ(doc.ObjectTable[6].page, 6);
    EXPECT_EQ(doc.ObjectTable[7].page, 7);

    renew_document(doc);
    doc.CurrentPage = 2;
    insert({"p1.png", "p2.png"});
    EXPECT_EQ(doc.ObjectTable[1].page, 2);
    EXPECT_EQ(doc.ObjectTable[2].page, 3);

    // Never past page 100: what does not fit is left out, and the user is told.
    doc.CurrentPage = 99;
    // From page 99, at one per page, only pages 99 and 100 take pictures and the third is dropped;
    // the requester that mentions pages 1 to 100 is answered.
    driver->answer_requester("OK", "pages 1 to 100");
    insert({"p1.png", "p2.png", "p3.png"});
    // Two objects from the insertion after the renew, plus two of these three, make four.
    EXPECT_EQ(doc.ObjectCount, 4);
    EXPECT_EQ(doc.ObjectTable[3].page, 99);
    EXPECT_EQ(doc.ObjectTable[4].page, 100);
}

TEST_F(Pictures, AnUnreadablePictureLeavesNoObjectAndSaysSo)
{
    // A single unreadable file leaves both the object count and the picture count at 0.
    driver->answer_requester("OK", "broken.png");
    insert({"broken.png"});
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_EQ(doc.PictureCount, 0);

    driver->pick(*g.settings.PicturesPerPageCycle, 1);
    drain();
    driver->answer_requester("OK", "broken.png");
    // At two to a page, the broken file is skipped and the rest are still placed: p2 becomes
    // object 2 and its mark is 2, counting placed pictures rather than files.
    insert({"p1.png", "broken.png", "p2.png"});
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_EQ(text_of(doc.ObjectTable[2].fill_picture), (pictures / "p2.png").string());
    EXPECT_EQ(doc.ObjectTable[2].marked, 2);
}

TEST_F(Pictures, MoreThanFortyFilesOrACancelInsertNothing)
{
    // Forty-one files, one over the limit that the requester text names, place nothing, and the
    // pointer returns to normal.
    std::vector<std::string> many(41, "p1.png");
    driver->answer_requester("OK", "40");
    insert(many);
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);

    // A copy of the last request, to show that a cancelled requester leaves it unchanged.
    const std::vector<std::string> before = program.request.RequestedPictures;
    driver->cancel_file_requester();
    driver->press(*g.object_palette.PictureToolButton);
    run_queued();
    EXPECT_EQ(program.request.RequestedPictures, before);
    EXPECT_EQ(doc.ObjectCount, 0);
}

TEST_F(Pictures, LoadersLeaveTheRecordAsItWasWhenTheFileCannotBeRead)
{
    append_object(doc);
    // Both loaders first fill record 1, with p1 as the fill and p2 as the line picture, both 800
    // by 600, so the failures below can be seen to change nothing.
    ASSERT_EQ(load_picture((pictures / "p1.png").string(), 1), 0);
    ASSERT_EQ(load_line_picture((pictures / "p2.png").string(), 1), 0);
    const ObjectRecord& r = doc.ObjectTable[1];
    EXPECT_EQ(r.line_pixels_w, 800.0f);
    // Kept to compare: the reference must still be the same one after each failed load.
    const PictureRef fill = r.fill_pixels;
    // A file that is not a PNG and a file that does not exist both give -1 and an error that names
    // the file.
    for (const char* name : {"broken.png", "missing.png"}) {
        EXPECT_EQ(load_picture((pictures / name).string(), 1), -1);
        EXPECT_EQ(load_line_picture((pictures / name).string(), 1), -1);
        EXPECT_NE(last_picture_error().find(name), std::string::npos);
        EXPECT_EQ(r.fill_pixels, fill);
        EXPECT_EQ(r.fill_pixels_w, 800.0f);
        EXPECT_EQ(r.line_pixels_h, 600.0f);
    }
    // The services that loading and the importers call are these loaders.
    EXPECT_EQ(program.services.load_picture((pictures / "p3.png").string(), 1), 0);
}

TEST_F(Pictures, ThePanelEffectChangesEveryFillPictureLoaded)
{
    test::write_plain_png(pictures / "grey.png", 4, 4, 100 / 255.0, 100 / 255.0, 100 / 255.0);
    append_object(doc);
    struct Case {
        int effect, value;
        std::uint32_t rgb;
    };
    // Grey 100 is 0x64. Effect 0 at 0 keeps it, and at 50 it expects 150 (0x96); effect 1 at 255
    // expects black; effect 2 at 0 expects 155 (0x9B).
    const Case cases[] = {{0, 0, 0x646464}, {0, 50, 0x969696}, {1, 255, 0x000000}, {2, 0, 0x9B9B9B}};
    for (const Case& c : cases) {
        // These are set straight on the widgets, and every case loads the file again, so each
        // case's effect comes from its own load.
        g.attribute.colour.PictureEffectCycle->set_active(c.effect);
        g.attribute.colour.PictureEffectSlider->set_value(c.value);
        ASSERT_EQ(load_picture((pictures / "grey.png").string(), 1), 0);
        EXPECT_EQ(doc.ObjectTable[1].fill_pixels->pixels()[0] & 0xFFFFFF, c.rgb) << c.effect << " " << c.value;
        // The line picture never takes the effect.
        ASSERT_EQ(load_line_picture((pictures / "grey.png").string(), 1), 0);
        EXPECT_EQ(doc.ObjectTable[1].line_pixels->pixels()[0] & 0xFFFFFF, 0x646464u);
    }
    // Empties whatever input the widget changes queued, without dispatching it.
    drain();
}

TEST_F(Pictures, ChangePictureReplacesAndRecentresOnlyAPictureObject)
{
    insert({"p1.png"});
    ObjectRecord& r = doc.ObjectTable[1];
    // Scale and page are changed first to see which ones the command resets: the scale returns to
    // 1 and the page stays 4.
    r.scale = 2.0f;
    r.page = 4;
    test::write_plain_png(pictures / "tall.png", 300, 600, 0, 1, 0);
    doc.SelectedObject = 1;
    driver->answer_file_requester(pictures.string(), {"tall.png"}, "Change Picture");
    driver->press(*g.tools.ChangePictureButton);
    run_queued();
    EXPECT_EQ(text_of(r.fill_picture), (pictures / "tall.png").string());
    EXPECT_EQ(r.fill_pixels_w, 300.0f);
    EXPECT_EQ(r.scale, 1.0f);
    // For 300 by 600, the width is two-thirds of 595, 396.67, and the height is twice that,
    // 793.33; y = (842 - 793.33) / 2 = 24.33.
    EXPECT_NEAR(r.extent_y, 793.33, 0.01);
    EXPECT_NEAR(r.y, (842 - 793.33) / 2, 0.01);
    EXPECT_EQ(r.page, 4);

    // An unreadable choice keeps the old picture whole.
    driver->answer_file_requester(pictures.string(), {"broken.png"}, "Change Picture");
    // The requester about the bad file is answered, and the object keeps tall.png and its 300
    // pixel width.
    driver->answer_requester("OK", "broken.png");
    driver->press(*g.tools.ChangePictureButton);
    run_queued();
    EXPECT_EQ(text_of(r.fill_picture), (pictures / "tall.png").string());
    EXPECT_EQ(r.fill_pixels_w, 300.0f);

    // A rectangle: no requester at all.
    append_object(doc);
    // A type word other than "bild" makes the command show no file requester, so no answer is set
    // up and fill_picture stays empty.
    set_text(doc.ObjectTable[2].type_word, "rechteck");
    doc.SelectedObject = 2;
    driver->press(*g.tools.ChangePictureButton);
    run_queued();
    EXPECT_EQ(text_of(doc.ObjectTable[2].fill_picture), "");
}

}  // namespace
}  // namespace tivaro::app_testing
