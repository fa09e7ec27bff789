/*
 * Checks has_extension, which matches an extension only at the very end of a name and in any
 * letter case, and with_extension, which appends the extension unless the name already ends with
 * it.
 */
#include <gtest/gtest.h>

#include "core/file_name.h"

namespace tivaro {
namespace {

TEST(FileName, ExtensionCountsOnlyAtTheEndInAnyCase)
{
    struct Case {
        const char* name;
        const char* extension;
        bool has;
    };
    const Case cases[] = {
        {"Photo.JPG", ".jpg", true},
        {"photo.jpg", ".jpg", true},
        {"pic.tif.png", ".tif", false},
        {"report.docx", ".doc", false},
        {"old.doc/pic.png", ".doc", false},
        {".png", ".png", true},
        {"png", ".png", false},
        {"", ".png", false},
        {"a.TvO", ".tvo", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(has_extension(c.name, c.extension), c.has) << c.name << " " << c.extension;
    }
}

TEST(FileName, SaveNamesGetTheirExtensionOnce)
{
    EXPECT_EQ(with_extension("plan", ".tvo"), "plan.tvo");
    // A name already ending in the extension, in any case, is kept as is; one where it appears
    // only earlier gets it appended.
    EXPECT_EQ(with_extension("plan.tvo", ".tvo"), "plan.tvo");
    EXPECT_EQ(with_extension("Plan.TVO", ".tvo"), "Plan.TVO");
    EXPECT_EQ(with_extension("plan.tvo.bak", ".tvo"), "plan.tvo.bak.tvo");
}

}  // namespace
}  // namespace tivaro
