/*
 * Exercises the object table: append_object hands out indices from 1 and returns 0 when full,
 * renew_document clears slots for reuse, and on_page filters by page. Copies of documents, tables
 * and records own their plain fields but share decoded pictures.
 */
#include <gtest/gtest.h>

#include <string_view>

#include <cstring>
#include <stdexcept>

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
    // Marking a record deleted neither lowers ObjectCount nor frees its slot, so the next append
    // still goes past it to 6.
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
    old.fill_pixels = make_picture(4, 4, PixelBuffer(16, 0xFF00FF00u));
    old.x = 42.0f;
    // Renewing resets the count, so the next append takes slot 1 again and must find it fully
    // cleared, picture pointer included.
    renew_document(doc);
    const int again = append_object(doc);
    ASSERT_EQ(again, 1);
    const auto& fresh = doc.ObjectTable[again];
    EXPECT_STREQ(fresh.type_word, "");
    EXPECT_STREQ(fresh.text_content, "");
    EXPECT_EQ(fresh.fill_pixels, nullptr);
    EXPECT_EQ(fresh.x, 0.0f);
}

TEST_F(DocumentTable, ThousandthObjectIsRefused)
{
    for (int i = 0; i < MaxObjects; ++i) {
        ASSERT_NE(append_object(doc), 0);
    }
    // Writing into the slot just past the last allowed index shows that a refused append leaves
    // that record untouched.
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
    // all_pages puts a record on other pages as well, but deleted, set below, overrides both page
    // rules.
    r.all_pages = 1;
    EXPECT_TRUE(on_page(r, 1));
    r.deleted = 1;
    EXPECT_FALSE(on_page(r, 3));
}

TEST(DocumentCopy, ACopyOwnsItsRecordsSharesItsPicturesAndAMovedFromDocumentStaysUsable)
{
    Document original;
    original.ObjectTable[1].x = 5.0f;
    original.ObjectTable[1].fill_pixels = make_picture(2, 2, PixelBuffer(4, 1u));
    Document copy = original;
    copy.ObjectTable[1].x = 7.0f;
    EXPECT_EQ(original.ObjectTable[1].x, 5.0f);
    EXPECT_EQ(copy.ObjectTable[1].fill_pixels, original.ObjectTable[1].fill_pixels);
    // Replacing the copy's picture only repoints the copy; the original still holds its own
    // pixels.
    copy.ObjectTable[1].fill_pixels = make_picture(2, 2, PixelBuffer(4, 2u));
    EXPECT_EQ(original.ObjectTable[1].fill_pixels->pixels()[0], 1u);

    Document moved = std::move(copy);
    EXPECT_EQ(moved.ObjectTable[1].x, 7.0f);
    copy.ObjectTable[2].x = 1.0f;  // NOLINT(bugprone-use-after-move): still holds a table
    // A moved-from document still has a full-size table, so appending works and starts at 1 again.
    EXPECT_EQ(append_object(copy), 1);
    EXPECT_EQ(copy.ObjectTable.size(), static_cast<std::size_t>(TableSize));
}

// The table makes its records as they are reached; a record never reached reads as a cleared
// one, in a copy and after an assignment too.
TEST(RecordTable, RecordsNeverReachedReadAsClearedOnes)
{
    const ObjectRecord cleared{};
    const auto same = [](const ObjectRecord& a, const ObjectRecord& b) {
        return a.x == b.x && a.page == b.page && std::string_view(a.type_word) == std::string_view(b.type_word) &&
               a.fill_pixels == b.fill_pixels;
    };
    RecordTable small;
    small[3].x = 4.0f;
    set_text(small[3].type_word, "kreis");
    const RecordTable& read = small;
    EXPECT_TRUE(same(read[999], cleared));
    EXPECT_EQ(read.first(4)[3].x, 4.0f);

    RecordTable large;
    for (std::size_t i = 0; i < RecordTable::size(); ++i) {
        large[i].page = static_cast<int>(i) + 1;
    }
    // Assignment replaces every record, so slots the source never made read as cleared even where
    // the target had set pages.
    large = small;
    EXPECT_EQ(large[3].x, 4.0f);
    EXPECT_TRUE(same(large[500], cleared)) << "a record the assigned table never made";
    const RecordTable copy(small);
    EXPECT_TRUE(same(copy[3], small[3]));
    EXPECT_TRUE(same(copy[998], cleared));
    // As one array, every record is there.
    int counted = 0;
    // Iterating walks all TableSize records; none of the copy's records has a page set, so each
    // one counts.
    for (const ObjectRecord& r : copy) {
        counted += r.page == 0 ? 1 : 0;
    }
    EXPECT_EQ(counted, TableSize);
}

TEST(TypeWords, MatchBySubstring)
{
    ObjectRecord r;
    set_text(r.type_word, "12+kasten");
    // has_type looks for the given word anywhere in the type word, so the group prefix does not
    // stop a match.
    EXPECT_TRUE(has_type(r, type_words::Cell));
    EXPECT_FALSE(has_type(r, type_words::Text));
    set_text(r.type_word, "magnetv");
    EXPECT_TRUE(has_type(r, type_words::MagnetV));
    EXPECT_FALSE(has_type(r, type_words::MagnetH));
}

TEST(Record, CopySharesItsPicturesWhichLiveWithTheLastRecordThatHoldsThem)
{
    const long before = DecodedPicture::alive();
    ObjectRecord a;
    a.fill_pixels = make_picture(2, 2, PixelBuffer(4, 1u));
    a.line_pixels = make_picture(1, 1, PixelBuffer(1, 3u));
    ObjectRecord b = a;
    EXPECT_EQ(b.fill_pixels, a.fill_pixels);
    EXPECT_EQ(b.line_pixels, a.line_pixels);
    EXPECT_EQ(DecodedPicture::alive(), before + 2);
    // Clearing one holder drops only its share: b's pixels survive until b is cleared too, and
    // then both pictures are freed.
    clear_record(a);
    EXPECT_EQ(b.fill_pixels->pixels(), PixelBuffer(4, 1u));
    clear_record(b);
    EXPECT_EQ(DecodedPicture::alive(), before);
}

TEST(Record, APictureMustHoldThePixelsOfItsSize)
{
    // A pixel count other than width times height, or a negative size, throws; a zero-width
    // picture with no pixels is allowed and keeps its height.
    EXPECT_THROW(make_picture(3, 2, PixelBuffer(5, 0u)), std::invalid_argument);
    EXPECT_THROW(make_picture(-1, 0, PixelBuffer()), std::invalid_argument);
    EXPECT_EQ(make_picture(0, 4, PixelBuffer())->height(), 4);
}

}  // namespace
}  // namespace tivaro
