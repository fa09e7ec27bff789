#include <gtest/gtest.h>

#include <cstring>

#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"

namespace tivaro {
namespace {

class DocumentTable : public testing::Test {
protected:
    Document doc;
};

TEST_F(DocumentTable, AppendAfterDeletionTakesNextIndex)
{
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(append_object(doc), i + 1);
    }
    doc.ObjectTable[3].deleted = 1;
    EXPECT_EQ(doc.ObjectCount, 5);
    EXPECT_EQ(append_object(doc), 6);
}

TEST_F(DocumentTable, RenewedTableReusesClearedSlots)
{
    const int first = append_object(doc);
    auto& old = doc.ObjectTable[first];
    set_text(old.type_word, "rechteck");
    set_text(old.text_content, "old text");
    old.fill_pixels.assign(16, 0xFF00FF00u);
    old.x = 42.0f;
    renew_document(doc);
    const int again = append_object(doc);
    ASSERT_EQ(again, 1);
    const auto& fresh = doc.ObjectTable[again];
    EXPECT_STREQ(fresh.type_word, "");
    EXPECT_STREQ(fresh.text_content, "");
    EXPECT_TRUE(fresh.fill_pixels.empty());
    EXPECT_EQ(fresh.x, 0.0f);
}

TEST_F(DocumentTable, ThousandthObjectIsRefused)
{
    for (int i = 0; i < MaxObjects; ++i) {
        ASSERT_NE(append_object(doc), 0);
    }
    doc.ObjectTable[MaxObjects].x = 7.0f;
    EXPECT_EQ(append_object(doc), 0);
    EXPECT_EQ(doc.ObjectCount, MaxObjects);
    EXPECT_EQ(doc.ObjectTable[MaxObjects].x, 7.0f);
}

TEST_F(DocumentTable, PageFilter)
{
    ObjectRecord r;
    r.page = 3;
    EXPECT_TRUE(on_page(r, 3));
    EXPECT_FALSE(on_page(r, 1));
    r.all_pages = 1;
    EXPECT_TRUE(on_page(r, 1));
    r.deleted = 1;
    EXPECT_FALSE(on_page(r, 3));
}

TEST(DocumentCopy, ACopyOwnsItsRecordsAndAMovedFromDocumentStaysUsable)
{
    Document original;
    original.ObjectTable[1].x = 5.0f;
    original.ObjectTable[1].fill_pixels.assign(4, 1u);
    Document copy = original;
    copy.ObjectTable[1].x = 7.0f;
    copy.ObjectTable[1].fill_pixels[0] = 2u;
    EXPECT_EQ(original.ObjectTable[1].x, 5.0f);
    EXPECT_EQ(original.ObjectTable[1].fill_pixels[0], 1u);

    Document moved = std::move(copy);
    EXPECT_EQ(moved.ObjectTable[1].x, 7.0f);
    copy.ObjectTable[2].x = 1.0f;  // NOLINT(bugprone-use-after-move): still holds a table
    EXPECT_EQ(append_object(copy), 1);
    EXPECT_EQ(copy.ObjectTable.size(), static_cast<std::size_t>(TableSize));
}

TEST(TypeWords, MatchBySubstring)
{
    ObjectRecord r;
    set_text(r.type_word, "12+kasten");
    EXPECT_TRUE(has_type(r, type_words::Cell));
    EXPECT_FALSE(has_type(r, type_words::Text));
    set_text(r.type_word, "magnetv");
    EXPECT_TRUE(has_type(r, type_words::MagnetV));
    EXPECT_FALSE(has_type(r, type_words::MagnetH));
}

TEST(Record, CopyOwnsItsPixels)
{
    ObjectRecord a;
    a.fill_pixels.assign(4, 1u);
    ObjectRecord b = a;
    b.fill_pixels[0] = 2u;
    EXPECT_EQ(a.fill_pixels[0], 1u);
}

}  // namespace
}  // namespace tivaro
