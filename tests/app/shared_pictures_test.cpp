// One picture file, one decoded picture: the program's loaders hand every record that shows the
// same file (placed again, as a picture fill or a line picture, saved and opened as a project,
// imported in a drawing document or as an SVG drawing) the picture already decoded, and a
// picture effect gives only the records it is applied to a picture of their own.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/panel/attribute_panel.h"
#include "command_fixture.h"
#include "core/document.h"
#include "core/text_field.h"
#include "platform/sys/external_tool.h"
#include "tests/platform/sys/scratch.h"
#include "tests/support/page_harness.h"
#include "tests/support/sample_photo.h"

namespace tivaro::app_testing {
namespace {

namespace fs = std::filesystem;

class SharedPictures : public CommandTest {
protected:
    SharedPictures()
    {
        program.ToolAvailable = ToolAvailability::all(true);
        photo = out / "photo.jpg";
        EXPECT_TRUE(test::write_sample_photo(photo, 320, 240));
        before = DecodedPicture::alive();
    }

    // The decoded pictures the document's records hold, and how many are alive beyond those
    // alive before the test.
    std::set<const DecodedPicture*> pictures_held() const
    {
        std::set<const DecodedPicture*> held;
        for (int i = 1; i <= doc.ObjectCount; ++i) {
            for (const PictureRef& p : {doc.ObjectTable[i].fill_pixels, doc.ObjectTable[i].line_pixels}) {
                if (p) {
                    held.insert(p.get());
                }
            }
        }
        return held;
    }
    long decoded() const { return DecodedPicture::alive() - before; }

    void drop_photo(int times)
    {
        driver->drop_files(*g.main.MainWindow,
                           std::vector<std::string>(static_cast<std::size_t>(times), photo.string()));
        run_loop();
    }

    // A drawing document whose ten frames show the one picture it holds.
    fs::path drawing_with_ten_frames()
    {
        return drawing_with_frames(out, "ten frames.odg", "photo.jpg", test::read_file(photo.string()), 10);
    }

    fs::path photo;
    long before = 0;
};

TEST_F(SharedPictures, TenPlacementsOfOneFileHoldOneDecodedPictureHoweverTheyCame)
{
    drop_photo(10);
    ASSERT_EQ(doc.ObjectCount, 10);
    EXPECT_EQ(pictures_held().size(), 1u);
    EXPECT_EQ(decoded(), 1);

    // Saved and opened again: the project's ten records read one picture file.
    driver->answer_file_requester(out.string(), {"ten"}, "Save as...");
    choose("Project", "Save as...");
    ASSERT_TRUE(fs::exists(out / "ten.tvo"));
    reset_document();
    EXPECT_EQ(decoded(), 0) << "the emptied document holds no picture";
    driver->answer_file_requester(out.string(), {"ten.tvo"}, "Open...");
    choose("Project", "Open...");
    ASSERT_EQ(doc.ObjectCount, 10);
    EXPECT_EQ(pictures_held().size(), 1u);
    EXPECT_EQ(decoded(), 1);

    // A drawing document with ten frames of one picture replaces it, and the project's picture
    // goes with the records that held it.
    drawing_with_ten_frames();
    driver->answer_file_requester(out.string(), {"ten frames.odg"}, "Import...");
    choose("Project", "Import...");
    EXPECT_EQ(requesters_shown(), 0u) << (requesters_shown() ? last_requester_text() : "");
    ASSERT_EQ(doc.ObjectCount, 10);
    EXPECT_EQ(pictures_held().size(), 1u);
    EXPECT_EQ(decoded(), 1);
}

TEST_F(SharedPictures, AFillAndALinePictureOfThePlacedFileAreThePlacementsPicture)
{
    drop_photo(1);
    g.shapes.ShapeChooserWindow->open();
    driver->press(*g.shapes.ShapeHeartButton);
    run_loop();
    ASSERT_EQ(doc.ObjectCount, 2);
    doc.SelectedObject = 2;
    g.attribute.AttributeWindow->open();
    tivaro::show_object_properties(g, doc, program.panel, 2);
    for (const auto& [title, popup] : {std::pair{"Load the fillpattern", g.attribute.colour.FillPatternPopasl},
                                       std::pair{"Load the linepattern", g.attribute.colour.LinePatternPopasl}}) {
        driver->answer_file_requester(out.string(), {"photo.jpg"}, title);
        driver->open_pop_file(*popup);
        run_loop();
    }
    EXPECT_EQ(requesters_shown(), 0u) << (requesters_shown() ? last_requester_text() : "");
    ASSERT_TRUE(doc.ObjectTable[1].fill_pixels);
    EXPECT_EQ(doc.ObjectTable[2].fill_pixels, doc.ObjectTable[1].fill_pixels);
    EXPECT_EQ(doc.ObjectTable[2].line_pixels, doc.ObjectTable[1].fill_pixels);
    EXPECT_EQ(decoded(), 1);
}

TEST_F(SharedPictures, AnSvgDrawingImportedTwiceIsOneDecodedPicture)
{
    std::ofstream(out / "shape.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="40">)"
                                     << R"(<rect width="50" height="40" fill="#00f"/></svg>)";
    for (int i = 0; i < 2; ++i) {
        driver->answer_file_requester(out.string(), {"shape.svg"}, "Load SVG...");
        choose("Add", "SVG...");
    }
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_EQ(pictures_held().size(), 1u);
    EXPECT_EQ(decoded(), 1);
}

TEST_F(SharedPictures, AnEffectGivesOnlyItsRecordAPictureOfItsOwnAndIsDrawnThereAlone)
{
    drop_photo(3);
    ASSERT_EQ(doc.ObjectCount, 3);
    // Apart, so that each shows on its own.
    for (int i = 1; i <= 3; ++i) {
        ObjectRecord& r = doc.ObjectTable[i];
        r.x = 20.0f + 190.0f * static_cast<float>(i - 1);
        r.y = 100.0f;
        r.extent_x = 160.0f;
        r.extent_y = 120.0f;
    }
    doc.SelectedObject = 2;
    g.attribute.AttributeWindow->open();
    tivaro::show_object_properties(g, doc, program.panel, 2);
    driver->move_slider(*g.attribute.colour.PictureEffectSlider, 0);
    driver->pick(*g.attribute.colour.PictureEffectCycle, 2);  // "Negtive"
    run_loop();

    const ObjectRecord& plain = doc.ObjectTable[1];
    const ObjectRecord& negative = doc.ObjectTable[2];
    EXPECT_EQ(doc.ObjectTable[3].fill_pixels, plain.fill_pixels);
    ASSERT_NE(negative.fill_pixels, plain.fill_pixels);
    EXPECT_EQ(decoded(), 2);

    // The same spot of the picture in each place: inverted in the middle one only.
    const test::Rgba first = test::page_pixel(program.page_image, 100, 130);
    const test::Rgba middle = test::page_pixel(program.page_image, 290, 130);
    const test::Rgba last = test::page_pixel(program.page_image, 480, 130);
    test::save_page_png(program.page_image, "picture-effect-on-one-placement");
    EXPECT_TRUE(test::near(first, last, 2));
    EXPECT_TRUE(test::near(middle, test::Rgba{255 - first.r, 255 - first.g, 255 - first.b, 255}, 3))
        << ::testing::PrintToString(first) << " " << ::testing::PrintToString(middle);
}

}  // namespace
}  // namespace tivaro::app_testing
