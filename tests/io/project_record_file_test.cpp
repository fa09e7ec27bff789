/*
 * Tests the project record file format, both byte by byte and through the reader. A file is a
 * header of total length and object count, each followed by 0x1F, then one record per kept object:
 * 63 newline-separated fields ended by 0x1F. Helpers write one object, cut the first record's
 * fields back out of the bytes, or rebuild a one-object file with one field replaced. With these,
 * each test can compare single fields or feed the reader altered bytes. Reader tests cover clamped
 * values, broken files refused with a RecordFileError that names object and field, and a streambuf
 * that makes huge repeated-byte inputs lazily to show how little the stream reader consumes before
 * refusing.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "german_locale.h"
#include "io/project_record_file.h"
#include "record_samples.h"

namespace tivaro {
namespace {

using testing_support::expect_saved_fields_equal;
using testing_support::full_object;
using testing_support::GermanLocale;
using testing_support::record_file_of_copies;

// Page width and height as texts, width first, passed as the page argument of every write below.
const PageSizeText A4 = {"595", "842"};

// The fields of the first object record of a file, split at its newlines.
std::vector<std::string> first_record_fields(const std::string& file)
{
    // Skips the first two 0x1F bytes, which end the header's length and count, so start is the
    // first record's first byte; in "4\x1f1\x1f10\n..." start is 4.
    const std::size_t start = file.find('\x1f', file.find('\x1f') + 1) + 1;
    // The record runs only to its own 0x1F, so later records are never split into these fields.
    const std::size_t end = file.find('\x1f', start);
    std::vector<std::string> fields;
    std::size_t begin = start;
    while (true) {
        const std::size_t nl = file.find('\n', begin);
        // A newline past end belongs to a later record, so the text from begin to end is this
        // record's last field.
        if (nl == std::string::npos || nl > end) {
            fields.push_back(file.substr(begin, end - begin));
            return fields;
        }
        fields.push_back(file.substr(begin, nl - begin));
        begin = nl + 1;
    }
}

std::string write_one(const ObjectRecord& object, const PageSizeText& page = A4, int landscape = 0)
{
    // A span of one over the caller's object, so write_record_file sees a one-object project with
    // the given page texts and document landscape flag.
    return write_record_file(std::span<const ObjectRecord>(&object, 1), page, landscape);
}

ObjectRecord round_trip(const ObjectRecord& object)
{
    const RecordFile file = read_record_file(write_one(object));
    EXPECT_EQ(file.objects.size(), 1u);
    // Falls back to a default record when nothing was read, so the failed count above is reported
    // instead of reading an empty vector.
    return file.objects.empty() ? ObjectRecord{} : file.objects.front();
}

TEST(RecordFileBytes, EmptyProjectIsFourBytes)
{
    // With no records the body B is 0: L = 0 + 1 digit of B + 1 digit of the count + 2 separators
    // = 4, the whole file's length.
    EXPECT_EQ(write_record_file({}, A4, 0), std::string("4\x1f"
                                                        "0\x1f"));
}

TEST(RecordFileBytes, HeaderLengthCountsBodyDigitsAndSeparators)
{
    // Three objects whose records together make 995 bytes: L = 995 + 3 + 1 + 2 = 1001, one byte
    // short of the file, because L itself has a digit more than B.
    std::vector<ObjectRecord> objects(3);
    for (auto& o : objects) {
        set_text(o.type_word, "rechteck");
    }
    std::size_t body = 0;
    for (const auto& o : objects) {
        body += format_object_record(o, A4, 0).size();
    }
    // The three plain records must leave room, so the text below can bring the body to exactly 995
    // bytes.
    ASSERT_LT(body, 995u);
    // An empty text is saved as one blank; each further character adds one byte.
    set_text(objects[0].text_content, std::string(995 - body + 1, 'x'));
    const std::string file = write_record_file(objects, A4, 0);
    EXPECT_EQ(file.substr(0, 7), std::string("1001\x1f"
                                             "3\x1f"));
    // 7 header bytes plus 995 record bytes: the fourth digit of L is the byte that L does not
    // count.
    EXPECT_EQ(file.size(), 1002u);

    // With as many digits in L as in B, L is the file's length.
    set_text(objects[0].text_content, "x");
    const std::string shorter = write_record_file(objects, A4, 0);
    // stoul reads the leading digits up to the first 0x1F, so this compares L with the file's
    // size; here body + 6 stays below 1000, so L and B both have three digits.
    EXPECT_EQ(std::stoul(shorter), shorter.size());
}

TEST(RecordFileBytes, FixtureFileByteForByte)
{
    ObjectRecord o;
    o.x = 10.0f;
    o.y = 20.5f;
    o.scale = 1.0f;
    o.page = 1;
    o.marked = -1;
    set_text(o.fill_picture, "-");
    set_text(o.line_picture, "-");
    set_text(o.font_name, "Arial");
    set_text(o.type_word, "rechteck");
    // Newlines become 0x7F in field 10, and the empty line and the trailing newline are dropped,
    // giving "a\x7fb".
    set_text(o.text_content, "a\n\nb\n");
    o.text_rgb = {0, 0, 0};
    // All-ones components are written as -1 and 0xFF000000 as -16777216, as fields 14 to 17 of the
    // record show.
    o.fill_rgb = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    o.line_rgb = {0xFF000000u, 0, 0};
    o.height = 100.0f;
    o.width = 200.0f;
    set_text(o.unit, "cm");
    o.line_width = 1;
    o.extent_x = 200.0f;
    o.extent_y = 100.0f;
    o.fill_kind = 1;
    o.stroke_kind = 1;
    o.text_alpha = o.fill_alpha = o.line_alpha = o.stop1_alpha = o.stop2_alpha = 255;
    o.font_size = 18;
    set_text(o.path, "-");
    o.fill_repeat = 1;

    const std::string record = "10\n20.5\n1\n1\n0\n-1\n"  // 1-6
                               "-\nArial\nrechteck\na\x7f"
                               "b\n"                                                                       // 7-10
                               "0\n0\n0\n-1\n-1\n-1\n-16777216\n0\n0\n0\n0\n0\n0\n0\n0\n100\n200\n0\n0\n"  // 11-29
                               "842\n595\ncm\n0\n0\n0\n"                                                   // 30-35
                               "1\n1\n200\n100\n0\n0\n0\n0\n1\n0\n1\n"                                     // 36-46
                               "255\n255\n255\n255\n255\n18\n0\n0\n-\n0\n0\n0\n0\n0\n0\n1\n-\x1f";         // 47-63
    // 179 record bytes give L = 179 + 3 + 1 + 2 = 185, also the file's length since both numbers
    // have three digits.
    ASSERT_EQ(record.size(), 179u);
    const std::string expected = "185\x1f"
                                 "1\x1f" +
                                 record;
    // Page texts given as 842 by 595 with landscape 1 appear as fields 30, 31 and 36 of the
    // record.
    EXPECT_EQ(write_one(o, {"842", "595"}, 1), expected);

    // The same bytes as a file on disk, as another copy of the program would have left them.
    std::FILE* f = std::fopen(TIVARO_IO_FIXTURES "/one_rectangle.doc.exe", "rb");
    ASSERT_NE(f, nullptr);
    // One binary fread of at most 4096 bytes takes the whole 185-byte fixture; resize trims the
    // buffer to what was actually read.
    std::string on_disk(4096, '\0');
    on_disk.resize(std::fread(on_disk.data(), 1, on_disk.size(), f));
    std::fclose(f);
    EXPECT_EQ(on_disk, expected);
}

TEST(RecordFileBytes, ColoursAreSignedThirtyTwoBitNumbers)
{
    ObjectRecord o = full_object();
    // Components are unsigned in memory but written as signed 32-bit numbers, so bit 31 set gives
    // a negative field: 0x80000000 becomes -2147483648.
    o.text_rgb = {0xFFFFFFFFu, 0xFF000000u, 0};
    o.fill_rgb = {0x80000000u, 0x7FFFFFFFu, 0x00000001u};
    const auto fields = first_record_fields(write_one(o));
    const std::array<const char*, 6> expected = {"-1", "-16777216", "0", "-2147483648", "2147483647", "1"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // fields[10] is field 11, the first text colour component; fields 14 to 16 hold the fill
        // colour.
        EXPECT_EQ(fields[10 + i], expected[i]) << "field " << 11 + i;
    }
    // Reading the signed texts back restores the same unsigned bits.
    EXPECT_EQ(round_trip(o).fill_rgb, o.fill_rgb);
}

TEST(RecordFileBytes, FloatsKeepSixSignificantDigits)
{
    struct Case {
        float value;
        const char* written;
    };
    // Values are written with six significant digits and %g-style exponents, so 1234.5678 loses
    // its last digits and 1234567 turns into exponent form.
    const Case cases[] = {
        {1234.5678f, "1234.57"}, {12.5f, "12.5"},     {595.0f, "595"}, {1234567.0f, "1.23457e+06"},
        {-0.25f, "-0.25"},       {0.00001f, "1e-05"}, {0.0f, "0"},
    };
    for (const auto& c : cases) {
        ObjectRecord o;
        o.x = c.value;
        EXPECT_EQ(first_record_fields(write_one(o))[0], c.written) << c.value;
    }
    ObjectRecord o;
    o.x = 1234.5678f;
    // The read value is the rounded text, not the original float.
    EXPECT_EQ(round_trip(o).x, 1234.57f);
}

TEST(RecordFileBytes, PicturesTravelUnderTheirFileNames)
{
    struct Case {
        const char* stored;
        const char* written;
    };
    // Only the part after the last slash is written; a name without a slash, the "-" placeholder
    // included, is written unchanged.
    const Case cases[] = {
        {"/home/anna/pics/a.png", "a.png"}, {"pics/a.png", "a.png"}, {"a.png", "a.png"}, {"-", "-"}, {"x", "x"},
    };
    for (const auto& c : cases) {
        ObjectRecord o;
        set_text(o.fill_picture, c.stored);
        set_text(o.line_picture, c.stored);
        const auto fields = first_record_fields(write_one(o));
        // Fields 7 and 63, at indices 6 and 62, hold the fill and line picture names.
        EXPECT_EQ(fields[6], c.written);
        EXPECT_EQ(fields[62], c.written);
    }
}

TEST(RecordFileBytes, PageSizeTextsAndDocumentLandscapeInEveryRecord)
{
    std::vector<ObjectRecord> objects(2);
    objects[0].landscape = 0;  // the objects' own flags are not what is saved
    objects[1].landscape = 0;
    // The page texts pass through as text, comma and unit included, and the document's landscape
    // flag 1 replaces both objects' 0 on every record.
    const RecordFile file = read_record_file(write_record_file(objects, {"29,7cm", "21cm"}, 1));
    ASSERT_EQ(file.objects.size(), 2u);
    EXPECT_EQ(file.page.width, "29,7cm");
    EXPECT_EQ(file.page.height, "21cm");
    for (const auto& o : file.objects) {
        EXPECT_EQ(o.landscape, 1);
    }
}

TEST(RecordFileBytes, DeletedObjectsAreLeftOut)
{
    std::vector<ObjectRecord> objects(4);
    const char* words[] = {"line", "kreis", "bild", "text"};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        set_text(objects[i].type_word, words[i]);
    }
    objects[1].deleted = 1;
    const std::string bytes = write_record_file(objects, A4, 0);
    // The count after the first 0x1F is the number of records written, 3 of 4, not the table's
    // size.
    EXPECT_EQ(bytes.substr(bytes.find('\x1f') + 1, 2), std::string("3\x1f"));
    const RecordFile file = read_record_file(bytes);
    ASSERT_EQ(file.objects.size(), 3u);
    EXPECT_STREQ(file.objects[0].type_word, "line");
    // Remaining records move up one place, so index 1 now holds the third object.
    EXPECT_STREQ(file.objects[1].type_word, "bild");
    EXPECT_STREQ(file.objects[2].type_word, "text");
    EXPECT_EQ(file.objects[1].deleted, 0);

    // Once every object is deleted the file equals the empty project's four bytes.
    objects[0].deleted = objects[2].deleted = objects[3].deleted = 1;
    EXPECT_EQ(write_record_file(objects, A4, 0), std::string("4\x1f"
                                                             "0\x1f"));
}

TEST(RecordFileRoundTrip, EveryFieldComesBack)
{
    const ObjectRecord original = full_object();
    const ObjectRecord back = round_trip(original);
    expect_saved_fields_equal(original, back);
    // Picture fields come back as the bare file names that were written in fields 7 and 63.
    EXPECT_STREQ(back.fill_picture, "holiday.png");
    EXPECT_STREQ(back.line_picture, "stripes.png");
    // What the file does not carry starts cleared.
    EXPECT_EQ(back.drag_mode, DragMode::None);
    EXPECT_EQ(back.locked, 0);
    EXPECT_EQ(back.deleted, 0);
    EXPECT_EQ(back.fill_pixels, nullptr);
    EXPECT_EQ(back.fill_pixels_w, 0.0f);
}

// A point list of several pieces (an outline with holes) comes back as it was written, each
// piece's first entry with it.
TEST(RecordFileRoundTrip, PointListPiecesComeBack)
{
    ObjectRecord original = full_object();
    // The path text is compared whole, so any change to a piece or to its first entry shows.
    set_text(original.path, "0L 0-,200L 0-,200L 200-,0L 200-,40M 40-,160L 40-,160L 160-,40L 160-,");
    const ObjectRecord back = round_trip(original);
    EXPECT_STREQ(back.path, original.path);
}

TEST(RecordFileRoundTrip, UnderAGermanLocale)
{
    GermanLocale german;
    // Skipped where the locale cannot be set, since the test needs a formatting locale that writes
    // decimal commas.
    if (!german.active()) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 12.5);
    // Proves that plain %g formatting now writes a comma, so the dots checked below come from the
    // writer itself.
    ASSERT_STREQ(probe, "12,5");

    const ObjectRecord original = full_object();
    const std::string bytes = write_one(original);
    const auto fields = first_record_fields(bytes);
    EXPECT_EQ(fields[0], "12.5");
    EXPECT_EQ(fields[1], "-0.25");
    // The reader must also parse the dotted numbers under this locale.
    expect_saved_fields_equal(original, read_record_file(bytes).objects.at(0));
}

TEST(RecordFileRoundTrip, DecimalCommaIsReadToo)
{
    ObjectRecord o;
    o.x = 1.0f;
    std::string bytes = write_one(o);
    // With one object and x = 1, the record begins with the count's 0x1F followed by "1\n"; adding
    // 1 points at x's digit.
    const std::size_t x = bytes.find("\x1f"
                                     "1\n",
                                     bytes.find('\x1f') + 1) +
                          1;
    // The header length is not adjusted for the three extra bytes, and the reader still takes the
    // file.
    bytes.replace(x, 1, "12,5");
    EXPECT_EQ(read_record_file(bytes).objects.at(0).x, 12.5f);
}

TEST(RecordFileRoundTrip, TextLines)
{
    struct Case {
        const char* text;
        const char* field;
        const char* back;
    };
    // Empty lines anywhere and newlines at either end are dropped, lines are joined with 0x7F, an
    // empty result is written as one blank, and bytes above 0x7F pass through unchanged.
    const Case cases[] = {
        {"a\n\nb\n",
         "a\x7f"
         "b",
         "a\nb"},
        {"", " ", " "},
        {"\n\n", " ", " "},
        {" ", " ", " "},
        {"\nfirst\nsecond",
         "first\x7f"
         "second",
         "first\nsecond"},
        {"Gr\xfc\xdf"
         "e\n\xc4rger",
         "Gr\xfc\xdf"
         "e\x7f\xc4rger",
         "Gr\xfc\xdf"
         "e\n\xc4rger"},
        // Separator bytes inside a text never reach the file.
        {"one\x1ftwo\x7fthree", "one two three", "one two three"},
    };
    for (const auto& c : cases) {
        ObjectRecord o;
        set_text(o.text_content, c.text);
        set_text(o.unit, "pt");
        const std::string bytes = write_one(o);
        const auto fields = first_record_fields(bytes);
        // 63 fields mean no byte of the text split the record.
        ASSERT_EQ(fields.size(), 63u) << c.text;
        EXPECT_EQ(fields[9], c.field);
        const ObjectRecord back = read_record_file(bytes).objects.at(0);
        EXPECT_STREQ(back.text_content, c.back);
        EXPECT_STREQ(back.unit, "pt") << "later fields shifted";
    }
}

TEST(RecordFileRoundTrip, EmptyAndOddStringFieldsKeepTheirPlaces)
{
    ObjectRecord o = full_object();
    set_text(o.font_name, "");
    set_text(o.type_word, "poly\nline");
    set_text(o.unit, "");
    set_text(o.path, "1L 2_\x1f,");
    set_text(o.line_picture, "");
    // An empty page width is passed too; page texts are kept as given, empty ones included.
    const std::string bytes = write_one(o, {"", "842"});
    // Empty texts still take one field each, so the count stays 63.
    ASSERT_EQ(first_record_fields(bytes).size(), 63u);
    const RecordFile file = read_record_file(bytes);
    const ObjectRecord& back = file.objects.at(0);
    EXPECT_STREQ(back.font_name, "");
    // A newline in a type word and a 0x1F in a path each become a blank, keeping the fields in
    // their places.
    EXPECT_STREQ(back.type_word, "poly line");
    EXPECT_STREQ(back.unit, "");
    EXPECT_STREQ(back.path, "1L 2_ ,");
    EXPECT_STREQ(back.line_picture, "");
    // fill_repeat is field 62, just before the empty line picture, so a shift among the last
    // fields would change it.
    EXPECT_EQ(back.fill_repeat, 1);
    EXPECT_EQ(file.page.width, "");
    EXPECT_EQ(file.page.height, "842");
}

TEST(RecordFileReader, CountsWhatIsThereNotTheHeader)
{
    std::vector<ObjectRecord> objects(2);
    std::string bytes = write_record_file(objects, A4, 0);
    // The count digit sits right after the first 0x1F; changing 2 to 7 still leaves two records in
    // the bytes, and the reader returns those two.
    const std::size_t n = bytes.find('\x1f') + 1;
    bytes.replace(n, 1, "7");
    EXPECT_EQ(read_record_file(bytes).objects.size(), 2u);
}

TEST(RecordFileReader, RefusesBrokenFiles)
{
    const std::string good = write_one(full_object());
    std::string wrong_number = good;
    // full_object has a field holding 3 between newlines; its first such field is replaced by a
    // word here and emptied below.
    wrong_number.replace(wrong_number.find("\n3\n"), 3, "\nthree\n");
    std::string extra_field = good;
    // Inserting before the final 0x1F adds a 64th field to the record.
    extra_field.insert(extra_field.size() - 1, "\n0");
    std::string empty_number = good;
    empty_number.replace(empty_number.find("\n3\n"), 3, "\n\n");

    std::string escaping = good;
    // holiday.png is 11 bytes, the fill picture name in field 7; it is replaced with names that
    // hold a folder or a parent step.
    escaping.replace(escaping.find("holiday.png"), 11, "../x");
    std::string in_folder = good;
    in_folder.replace(in_folder.find("holiday.png"), 11, "sub/x.png");
    std::string dots = good;
    dots.replace(dots.find("holiday.png"), 11, "..");
    std::string long_type = good;
    // Forty letters in the type word field are more than the reader accepts for it.
    long_type.replace(long_type.find("rechteck"), 8, std::string(40, 'r'));

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no header count", "4\x1f"},
        {"not a record file", "PK\x03\x04 this is a zip file"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a word where a number belongs", wrong_number},
        {"an empty number", empty_number},
        {"64 fields", extra_field},
        {"5000 objects", record_file_of_copies(ObjectRecord{}, 5000)},
        {"picture ../x", escaping},
        {"picture in a folder", in_folder},
        {"picture ..", dots},
        {"type word too long", long_type},
        {"zero byte", std::string("4\x1f"
                                  "0\x1f\0",
                                  5)},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(read_record_file(c.bytes), RecordFileError) << c.name;
    }
}

TEST(RecordFileReader, ErrorNamesObjectAndField)
{
    std::vector<ObjectRecord> objects(2);
    std::string bytes = write_record_file(objects, A4, 0);
    // rfind finds the last record's end; the byte before it is the last byte of field 63 of the
    // second object, replaced by a parent step.
    bytes.replace(bytes.rfind('\037') - 1, 1, "..");  // field 63 of object 2
    try {
        read_record_file(bytes);
        FAIL() << "read a picture named ..";
    } catch (const RecordFileError& e) {
        // The message counts objects and fields from 1.
        EXPECT_NE(std::string(e.what()).find("Object 2, field 63"), std::string::npos) << e.what();
    }
}

// A file of one object whose field number (from 1) holds text instead.
std::string with_field(int number, const std::string& text)
{
    // Starts from a default record's 63 fields and replaces the one at index number - 1.
    std::vector<std::string> fields = first_record_fields(write_one(ObjectRecord{}));
    fields.at(static_cast<std::size_t>(number - 1)) = text;
    std::string body;
    for (const std::string& field : fields) {
        // The last field is found by address and ended with 0x1F; every other field is ended with
        // a newline.
        body += field + (&field == &fields.back() ? "\x1f" : "\n");
    }
    // The header length is written as 0 and the count as 1; the tests built on this read such
    // files without error.
    return "0\x1f"
           "1\x1f" +
           body;
}

TEST(RecordFileReader, NumbersBeyondTheirFieldsAreTakenAsTheNearestEnd)
{
    // Reads a one-object file whose given field holds the text.
    const auto read = [](int field, const char* text) {
        return read_record_file(with_field(field, text)).objects.at(0);
    };

    // Positions, sizes, angles, scales and shears: within a million either way.
    EXPECT_EQ(read(58, "777777770").shear_x, 1.0e6f) << "a shear that no slider could show";
    EXPECT_EQ(read(59, "-1e30").shear_y, -1.0e6f);
    EXPECT_EQ(read(1, "1.5e6").x, 1.0e6f);
    EXPECT_EQ(read(3, "3e38").scale, 1.0e6f);
    EXPECT_EQ(read(5, "-999999999").angle, -1.0e6f);
    EXPECT_EQ(read(27, "12345.5").width, 12345.5f) << "values inside stay as they are";
    // Whole-point lengths, gradient angles and pages alike.
    EXPECT_EQ(read(4, "2147483647").page, 1000000);
    EXPECT_EQ(read(37, "99999999999999999999999").line_width, 1000000) << "beyond 64 bits";
    EXPECT_EQ(read(43, "-2147483648").corner_radius, -1000000);
    EXPECT_EQ(read(52, "420").font_size, 420);
    // Opacities: 0 to 255.
    EXPECT_EQ(read(47, "300").text_alpha, 255);
    EXPECT_EQ(read(48, "-5").fill_alpha, 0);
    // Kinds and flags keep any 32-bit value (an unknown one draws the default); beyond 32 bits
    // they take the nearest end.
    EXPECT_EQ(read(40, "2147483647").dash_style, 2147483647);
    EXPECT_EQ(read(28, "9999999999").font_slant, 2147483647);
    EXPECT_EQ(read(36, "-9999999999").landscape, -2147483647 - 1);
    // Colour components in the unsigned form of other writers are the same colour; beyond 32
    // bits the nearest end.
    EXPECT_EQ(read(11, "4294967295").text_rgb[0], 0xFFFFFFFFu);
    // -1 and 4294967295 are the same 32 bits, so signed and unsigned writers agree.
    EXPECT_EQ(read(11, "-1").text_rgb[0], 0xFFFFFFFFu);
    EXPECT_EQ(read(12, "99999999999").text_rgb[1], 0xFFFFFFFFu);
    // Below the signed 32-bit range the component takes the lowest value, -2147483648, whose bits
    // are 0x80000000.
    EXPECT_EQ(read(13, "-99999999999").text_rgb[2], 0x80000000u);
}

TEST(RecordFileReader, EmptyFieldPlaceholderReadsAsEmptyText)
{
    // 0x7F stands for an empty string field: read into an empty text, not a text of its own.
    struct Case {
        int field;
        // A plain function pointer, to which captureless lambdas convert, picks the field's text
        // out of the read record.
        std::string_view (*text)(const ObjectRecord&);
    };
    const Case cases[] = {
        {7, [](const ObjectRecord& r) { return text_of(r.fill_picture); }},
        {8, [](const ObjectRecord& r) { return text_of(r.font_name); }},
        {9, [](const ObjectRecord& r) { return text_of(r.type_word); }},
        {32, [](const ObjectRecord& r) { return text_of(r.unit); }},
        {55, [](const ObjectRecord& r) { return text_of(r.path); }},
        {63, [](const ObjectRecord& r) { return text_of(r.line_picture); }},
    };
    for (const Case& c : cases) {
        // Each listed field holds only 0x7F and must come back as an empty text.
        EXPECT_EQ(c.text(read_record_file(with_field(c.field, "\x7f")).objects.at(0)), "") << "field " << c.field;
    }
}

TEST(RecordFileReader, NineHundredNinetyNineObjectsAreRead)
{
    ObjectRecord o;
    // A page of 7 on every copy; checking it on the last object shows the 999th record was read
    // through.
    o.page = 7;
    const RecordFile file = read_record_file(record_file_of_copies(o, 999));
    ASSERT_EQ(file.objects.size(), 999u);
    EXPECT_EQ(file.objects.back().page, 7);
}

// A file that is a beginning followed by one byte repeated, made as it is read (never held
// whole), and that counts how much of it was read.
class RepeatedByteFile : public std::streambuf {
public:
    // length counts the repeated bytes only, with the beginning on top of it; the 64 KB piece is
    // filled once and handed out again on each refill.
    RepeatedByteFile(std::string start, char repeated, std::uint64_t length)
        : start_(std::move(start)), piece_(64 * 1024, repeated), left_(length)
    {
        // The beginning is the first get area, so it counts as handed out before any refill.
        setg(start_.data(), start_.data(), start_.data() + start_.size());
        handed_ = start_.size();
    }
    // Bytes handed to the stream minus those still waiting in the current area, which is what the
    // reader actually consumed.
    std::uint64_t read() const { return handed_ - static_cast<std::uint64_t>(egptr() - gptr()); }

protected:
    int_type underflow() override
    {
        // Once length repeated bytes are out the stream ends; for 250 MB that is after 4000 full
        // pieces.
        if (left_ == 0) {
            return traits_type::eof();
        }
        // The last piece is shorter than 64 KB when length is not a multiple of it.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left_, piece_.size()));
        left_ -= n;
        handed_ += n;
        setg(piece_.data(), piece_.data(), piece_.data() + n);
        // Returns the piece's first byte without consuming it, as underflow must.
        return traits_type::to_int_type(piece_[0]);
    }

private:
    std::string start_;
    std::string piece_;
    // Repeated bytes not yet handed out.
    std::uint64_t left_;
    // Bytes put into get areas so far, the beginning included.
    std::uint64_t handed_ = 0;
};

// The bombs of a few hundred kilobytes once packed: 250 MB of one separator, alone or after a
// well-formed beginning. Each is refused with its reason as soon as the reader has seen more
// than a project can hold, having read at most that much and kept no more than one field.
TEST(RecordFileReader, StopsAtTheFirstByteTooMany)
{
    // 250 MiB, which is 4000 pieces of 64 KB.
    constexpr std::uint64_t Bomb = 250ull << 20;
    const std::string good = write_one(full_object());
    // The first record's 63 fields without the 0x1F that ends it, so the repeated newlines keep
    // adding fields.
    const std::string header_and_63_fields = good.substr(0, good.size() - 1);  // without the record's end
    // Everything before the text field's content, so the repeated bytes fall inside field 10.
    const std::string text_field_start = good.substr(0, good.find("Gr\xfc"));
    struct Case {
        const char* what;
        std::string start;
        char repeated;
        const char* says;
        std::uint64_t read_at_most;
    };
    // The reader takes the file in pieces of 64 KB.
    const std::uint64_t one_piece = good.size() + 64 * 1024;
    // Inputs refused only by the size limit may be read up to the largest project plus one piece.
    const std::uint64_t whole_project = max_record_file_bytes() + 64 * 1024;
    const Case cases[] = {
        {"newlines alone", "", '\n', "not a project record file", one_piece},
        {"newlines after the header",
         "4\x1f"
         "1\x1f",
         '\n', "Object 1, field 1", one_piece},
        {"newlines after 63 fields", header_and_63_fields, '\n', "Object 1 has more than 63 fields", one_piece},
        {"record ends alone", "", '\x1f', "more than the", whole_project},
        {"record ends after an empty project",
         "4\x1f"
         "0\x1f",
         '\x1f', "more than the", whole_project},
        {"text line breaks", text_field_start, '\x7f', "more than the", whole_project},
        {"digits in the header", "", '7', "not a project record file", one_piece},
        {"one endless picture name", good.substr(0, good.find("holiday.png")), 'x', "Object 1, field 7", one_piece},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh 250 MB source, so its read() counts that case alone.
        RepeatedByteFile bytes(c.start, c.repeated, Bomb);
        std::istream in(&bytes);
        try {
            read_record_file(in);
            ADD_FAILURE() << "read as a project";
        } catch (const RecordFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // Consumption is checked even when the message matched, so a reader that refused only
        // after reading everything still fails.
        EXPECT_LE(bytes.read(), c.read_at_most);
    }
    EXPECT_LT(max_record_file_bytes(), 64ull << 20) << "a project of 999 objects at their longest";
}

TEST(RecordFileReader, TheThousandthObjectIsRefusedAsItBegins)
{
    // 1001 copies, so records past the 999th exist in the bytes.
    const std::string file = record_file_of_copies(ObjectRecord{}, 1001);
    std::size_t record_ends = 0;
    std::size_t thousandth = 0;
    for (std::size_t i = 0; i < file.size() && thousandth == 0; ++i) {
        // The first two 0x1F end the header's length and count, and the 1001st ends the 999th
        // record; the byte after it starts the thousandth.
        if (file[i] == '\x1f' && ++record_ends == 2 + 999) {
            thousandth = i + 1;
        }
    }
    // Keeps the thousandth record's first byte and then supplies 250 MB of '0', so only a refusal
    // at that record's start keeps the reading within one piece.
    RepeatedByteFile bytes(file.substr(0, thousandth + 1), '0', 250ull << 20);
    std::istream in(&bytes);
    try {
        read_record_file(in);
        ADD_FAILURE() << "read 1000 objects";
    } catch (const RecordFileError& e) {
        EXPECT_NE(std::string(e.what()).find("more than 999 objects"), std::string::npos) << e.what();
    }
    EXPECT_LE(bytes.read(), thousandth + 64 * 1024);
}

TEST(RecordFileReader, AStreamReadsAsTheWholeFileDoes)
{
    // Three copies with the middle one changed, so a stream reader that mixed up records would
    // show at x.
    std::vector<ObjectRecord> objects(3, full_object());
    objects[1].x = 12.5f;
    const std::string file = write_record_file(objects, A4, 1);
    std::istringstream in(file);
    // The istream overload and the string overload must give the same records and page.
    const RecordFile streamed = read_record_file(in);
    const RecordFile whole = read_record_file(file);
    ASSERT_EQ(streamed.objects.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        expect_saved_fields_equal(streamed.objects[i], whole.objects[i]);
    }
    EXPECT_EQ(streamed.objects[1].x, 12.5f);
    EXPECT_EQ(streamed.page.height, "842");
}

}  // namespace
}  // namespace tivaro
