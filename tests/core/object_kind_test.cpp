#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "core/object_kind.h"
#include "core/text_field.h"
#include "core/type_words.h"

namespace tivaro {
namespace {

using K = ObjectKind;

// Each kind with the word that a type word is searched for, written out here so that the table
// below pins what a search of the word itself answers.
struct KindWord {
    ObjectKind kind;
    const char* word;
};
constexpr KindWord SearchedWords[] = {
    {K::CustomShape, "customshape"},
    {K::Polyline, "poly"},
    {K::Circle, "kreis"},
    {K::Ellipse, "elipse"},
    {K::Rectangle, "rechteck"},
    {K::Svg, "SVG"},
    {K::Line, "line"},
    {K::Cell, "kasten"},
    {K::Picture, "bild"},
    {K::Text, "text"},
    {K::MagnetV, "magnetv"},
    {K::MagnetH, "magneth"},
    {K::Path, "path"},
    {K::CellAnchor, "+kasten"},
};
static_assert(std::size(SearchedWords) == ObjectKindCount);

struct Row {
    const char* word;
    ObjectKinds kinds;  // what the substring search of every kind word answers for it
    int group;
    bool anchor;
};

// Every word the program writes or reads, the table group words, words holding two kind words,
// and words that look like a kind word but are none.
const Row Rows[] = {
    // The words the creators and the readers write.
    {"customshape", {K::CustomShape}, 0, false},
    {"poly", {K::Polyline}, 0, false},
    {"kreis", {K::Circle}, 0, false},
    {"elipse", {K::Ellipse}, 0, false},
    {"rechteck", {K::Rectangle}, 0, false},
    {"SVG", {K::Svg}, 0, false},
    {"line", {K::Line}, 0, false},
    {"kasten", {K::Cell}, 0, false},
    {"bild", {K::Picture}, 0, false},
    {"text", {K::Text}, 0, false},
    {"magnetv", {K::MagnetV}, 0, false},
    {"magneth", {K::MagnetH}, 0, false},
    {"path", {K::Path}, 0, false},
    // Table groups: the number is the group, "+" the anchor.
    {"3kasten", {K::Cell}, 3, false},
    {"3+kasten", {K::Cell, K::CellAnchor}, 3, true},
    {"12kasten", {K::Cell}, 12, false},
    {"12+kasten", {K::Cell, K::CellAnchor}, 12, true},
    {"0+kasten", {K::Cell, K::CellAnchor}, 0, false},  // group 0 is no group
    {"+kasten", {K::Cell, K::CellAnchor}, 0, false},   // the mark without a group
    {"x3+kasten", {K::Cell, K::CellAnchor}, 0, false},
    {"99999999999+kasten", {K::Cell, K::CellAnchor}, 0, false},  // beyond a group number
    {"7text", {K::Text}, 0, false},                              // a number makes no cell
    // Words holding two kind words are both.
    {"SVGbild", {K::Svg, K::Picture}, 0, false},
    {"polyline", {K::Polyline, K::Line}, 0, false},
    {"magnetvline", {K::MagnetV, K::Line}, 0, false},
    {"textkasten", {K::Text, K::Cell}, 0, false},
    {"3+kastentext", {K::Cell, K::CellAnchor, K::Text}, 3, true},
    {"customshapepath", {K::CustomShape, K::Path}, 0, false},
    {"kreiselipse", {K::Circle, K::Ellipse}, 0, false},
    // Case counts, and a word must stand whole.
    {"", {}, 0, false},
    {"Rechteck", {}, 0, false},
    {"svg", {}, 0, false},
    {"TEXT", {}, 0, false},
    {"pol", {}, 0, false},
    {"magnet", {}, 0, false},
    {"lin e", {}, 0, false},
    {"ellipse", {}, 0, false},  // the program's word is "elipse"
    {"circle", {}, 0, false},
};

TEST(ObjectKind, SubstringSearchOfTheTypeWordGivesTheKindsOfTheTable)
{
    for (const Row& row : Rows) {
        ObjectRecord r;
        set_text(r.type_word, row.word);
        for (const KindWord& k : SearchedWords) {
            EXPECT_EQ(has_type(r, k.word), row.kinds.has(k.kind)) << '"' << row.word << "\" searched for " << k.word;
        }
    }
}

TEST(ObjectKind, KindsOfATypeWordAreThoseItsSearchGives)
{
    for (const Row& row : Rows) {
        ObjectRecord r;
        set_text(r.type_word, row.word);
        EXPECT_TRUE(kinds_of(r) == row.kinds) << '"' << row.word << '"';
        const ObjectType type = object_type(r);
        EXPECT_TRUE(type.kinds == row.kinds) << '"' << row.word << '"';
        EXPECT_EQ(type.cell_group, row.group) << '"' << row.word << '"';
        EXPECT_EQ(type.anchor, row.anchor) << '"' << row.word << '"';
    }
}

// The kinds follow the word as it stands now: one record rewritten word after word, every word
// read twice over, as a page reads them again and again.
TEST(ObjectKind, KindsFollowATypeWordRewrittenInPlace)
{
    ObjectRecord r;
    for (int round = 0; round < 2; ++round) {
        for (const Row& row : Rows) {
            set_text(r.type_word, row.word);
            EXPECT_TRUE(kinds_of(r) == row.kinds) << '"' << row.word << "\" in round " << round;
        }
    }
}

// A word filling its whole field, with no end mark, is read to the field's end and no further.
TEST(ObjectKind, AWordFillingItsFieldIsReadWithinIt)
{
    ObjectRecord r;
    const char word[] = "rechteckrechteckpoly";
    static_assert(sizeof word - 1 == TypeWordSize);
    std::memcpy(r.type_word, word, TypeWordSize);
    set_text(r.text_content, "line text");
    EXPECT_TRUE(kinds_of(r) == (ObjectKinds{K::Rectangle, K::Polyline}));
}

TEST(ObjectKind, EachKindIsReadFromTheWordTheRecordsHold)
{
    for (const KindWord& k : SearchedWords) {
        EXPECT_STREQ(word_of(k.kind), k.word);
        EXPECT_TRUE(kinds_of(k.word).has(k.kind)) << k.word;
    }
}

TEST(ObjectKind, ASetAnswersForEachOfItsKinds)
{
    const ObjectKinds kinds{K::Svg, K::Picture};
    EXPECT_TRUE(kinds.has(K::Svg));
    EXPECT_TRUE(kinds.has(K::Picture));
    EXPECT_FALSE(kinds.has(K::Text));
    EXPECT_TRUE(kinds.has_any({K::Text, K::Picture}));
    EXPECT_FALSE(kinds.has_any({K::Text, K::Line}));
    EXPECT_FALSE(kinds.has_any({}));
    EXPECT_TRUE(ObjectKinds{}.empty());
    EXPECT_FALSE(kinds.empty());
}

}  // namespace
}  // namespace tivaro
