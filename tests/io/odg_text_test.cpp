#include <gtest/gtest.h>

#include <string>

#include "core/document.h"
#include "core/text_field.h"
#include "io/odg_state.h"
#include "io/odg_text.h"

namespace tivaro {
namespace {

class OdgText : public testing::Test {
protected:
    void SetUp() override
    {
        odg = OdgImport();
        odg.ImportObjectIndex = 1;
    }

    // The text collected from the first element of the XML on.
    std::string collect(const std::string& xml)
    {
        odg.XmlElements = cut_text(xml, '<');
        odg.XmlElementCount = static_cast<int>(odg.XmlElements.size());
        import_odg_text(odg, 0);
        return std::string(text_of(odg.ObjectTable[1].text_content));
    }

    // An import whose record 1 takes the text.
    OdgImport odg;
};

TEST_F(OdgText, LinesEndOnlyAtParagraphsAndLineBreaks)
{
    const struct {
        const char* xml;
        const char* text;
    } cases[] = {
        // two paragraphs of one span each
        {"<draw:text-box><text:p><text:span text:style-name=\"T1\">Hallo</text:span></text:p>"
         "<text:p><text:span text:style-name=\"T1\">Welt</text:span></text:p></draw:text-box>",
         "Hallo\nWelt"},
        // the spans of one paragraph and the text between them make one line
        {"<draw:text-box><text:p><text:span text:style-name=\"T1\">A</text:span>"
         "<text:span text:style-name=\"T2\">, B</text:span> and C</text:p></draw:text-box>",
         "A, B and C"},
        {"<draw:text-box><text:p><text:span text:style-name=\"T1\">Er sagte \xE2\x80\x9E</text:span>"
         "<text:span text:style-name=\"T2\">ja\xE2\x80\x9C</text:span></text:p></draw:text-box>",
         "Er sagte \"ja\""},
        // a line break ends a line inside its paragraph; a span holding only one adds no line
        {"<draw:text-box><text:p>one<text:line-break/>two<text:span text:style-name=\"T1\">"
         "<text:line-break/></text:span>three</text:p></draw:text-box>",
         "one\ntwo\nthree"},
        // spaces as the document counts them, and its tabs
        {"<draw:text-box><text:p>a<text:s/>b<text:s text:c=\"3\"/>c<text:tab/>d</text:p>"
         "</draw:text-box>",
         "a b   c\td"},
        // the file's own white space is one space, and none opens a line
        {"<draw:text-box><text:p>  x \n\t y  </text:p></draw:text-box>", "x y "},
        // paragraphs without spans: each closing tag ends a line
        {"<draw:text-box><text:p>Hallo</text:p><text:p>Welt</text:p></draw:text-box>", "Hallo\nWelt"},
        // an empty paragraph is an empty line
        {"<draw:text-box><text:p>A</text:p><text:p></text:p><text:p>B</text:p><text:p/>"
         "</draw:text-box>",
         "A\n\nB\n"},
        // a shape without text
        {"<draw:rect draw:style-name=\"gr1\"><text:p/></draw:rect>", ""},
        // a custom shape's geometry and equations add nothing; its end tag ends the text
        {"<draw:custom-shape draw:style-name=\"gr1\"><text:p>Stern</text:p>"
         "<draw:enhanced-geometry draw:type=\"star5\"><draw:equation draw:name=\"f0\" "
         "draw:formula=\"$0 \"/></draw:enhanced-geometry></draw:custom-shape><text:p>Danach</text:p>",
         "Stern"},
        // an XML file written for people: its indentation is no text
        {"<draw:text-box>\n  <text:p>Hallo</text:p>\n  <text:p>Welt</text:p>\n</draw:text-box>", "Hallo\nWelt"},
        // text outside a paragraph is a line of its own
        {"<draw:text-box><text:span text:style-name=\"T\">A</text:span></draw:text-box>", "A"},
        {"<draw:text-box><text:p>B\xC3\xA4</text:p></draw:text-box>", "B\xE4"},
        // a count beyond the field is cut to it: no count of a file runs away
        {"<draw:text-box><text:p>x<text:s text:c=\"0\"/>y</text:p></draw:text-box>", "x y"},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(collect(c.xml), c.text) << c.xml;
    }
}

TEST_F(OdgText, AHugeSpaceCountFillsTheFieldAndNoMore)
{
    const std::string text = collect("<draw:text-box><text:p>x<text:s text:c=\"1e10\"/>y</text:p>"
                                     "</draw:text-box>");
    EXPECT_EQ(text.size(), TextContentSize - 1);
    EXPECT_EQ(text.substr(0, 3), "x  ");
    EXPECT_TRUE(odg.ImportNotes.text_cut);
}

TEST_F(OdgText, ListsAndBulletsGetTheBulletOfTheBulletStyle)
{
    // list items and lines opening with a bullet character: the drawn bullet (1. gives way to it)
    EXPECT_EQ(collect("<draw:text-box><text:p>Items</text:p><text:list text:style-name=\"L1\">"
                      "<text:list-item><text:p>one</text:p></text:list-item><text:list-item>"
                      "<text:p>two</text:p><text:p>more of two</text:p></text:list-item></text:list>"
                      "<text:p>\xE2\x80\xA2 three</text:p></draw:text-box>"),
              "Items\n1.one\n1.two\nmore of two\n1.three");
    EXPECT_EQ(odg.ObjectTable[1].bullet_style, 0);

    SetUp();
    odg.ObjectTable[1].bullet_style = 4;
    EXPECT_EQ(collect("<draw:text-box><text:p>\xE2\x96\xA1 box</text:p></draw:text-box>"), "1.box");
    EXPECT_EQ(odg.ObjectTable[1].bullet_style, 3);

    // a line of its own opening with a digit would take a bullet too: the middle dot instead
    SetUp();
    odg.ObjectTable[1].bullet_style = 4;
    EXPECT_EQ(collect("<draw:text-box><text:p>\xE2\x80\xA2 one</text:p><text:p>2024</text:p>"
                      "</draw:text-box>"),
              "\xB7 one\n2024");
    EXPECT_EQ(odg.ObjectTable[1].bullet_style, 4);
}

TEST_F(OdgText, TypographicCharactersKeptOrGivenTheirPlainForms)
{
    const struct {
        const char* utf8;
        const char* text;
        std::size_t replaced;
    } cases[] = {
        // en and em dash are Windows-1252 characters; the minus sign is not
        {"a\xE2\x80\x93"
         "b\xE2\x80\x94"
         "c\xE2\x88\x92"
         "1",
         "a\x96"
         "b\x97"
         "c-1",
         0},
        {"wait\xE2\x80\xA6", "wait\x85", 0},
        {"10\xC2\xA0km 5\xE2\x80\x89%\xE2\x80\xAF!", "10 km 5 % !", 0},
        {"x\xE2\x80\x8By\xC2\xAD"
         "z",
         "xyz", 0},
        {"a \xE2\x80\xA2 b \xE2\x97\x8F c", "a \x95 b \xB7 c", 0},
        // single quotation marks stay; double ones become the mark the quote style draws
        {"\xE2\x80\x9A"
         "x\xE2\x80\x98 \xE2\x80\x9Cy\xE2\x80\x9D",
         "\x82x\x91 \"y\"", 0},
        // what Windows-1252 lacks and has no plain form stays a question mark, counted
        {"\xE2\x82\xAC \xE2\x98\x83", "\x80 ?", 1},
    };
    for (const auto& c : cases) {
        const DocumentText text = odg_text_to_document_text(c.utf8);
        EXPECT_EQ(text.text, c.text) << c.utf8;
        EXPECT_EQ(text.replaced, c.replaced) << c.utf8;
    }
}

TEST_F(OdgText, UnicodeBecomesWindows1252InFull)
{
    // G r ü ß e; « and » as straight quotes; é, the euro sign and the apostrophe beyond the
    // German letters
    EXPECT_EQ(collect("<draw:text-box><text:p>Gr\xC3\xBC\xC3\x9F"
                      "e</text:p></draw:text-box>"),
              "Gr\xFC\xDF"
              "e");
    SetUp();
    EXPECT_EQ(collect("<draw:text-box><text:p>\xC2\xABOui\xC2\xBB caf\xC3\xA9 5\xE2\x82\xAC "
                      "l\xE2\x80\x99"
                      "ami</text:p></draw:text-box>"),
              "\"Oui\" caf\xE9 5\x80 l\x92"
              "ami");
    EXPECT_FALSE(odg.ImportNotes.characters_replaced);
    SetUp();
    collect("<draw:text-box><text:p>snow \xE2\x98\x83</text:p></draw:text-box>");
    EXPECT_TRUE(odg.ImportNotes.characters_replaced);
}

TEST_F(OdgText, EntitiesAreDecoded)
{
    EXPECT_EQ(collect("<draw:text-box><text:p>Tom &amp; Jerry &lt;3&gt; &quot;x&apos; "
                      "&#228;&#xE4; &bogus; &#0; & alone</text:p></draw:text-box>"),
              "Tom & Jerry <3> \"x' \xE4\xE4 &bogus; &#0; & alone");
}

TEST_F(OdgText, ReadingConsumesTheText)
{
    const std::string xml = "<draw:text-box><text:p><text:span text:style-name=\"T1\">Hallo"
                            "</text:span></text:p></draw:text-box>";
    EXPECT_EQ(collect(xml), "Hallo");
    import_odg_text(odg, 0);
    EXPECT_EQ(std::string(text_of(odg.ObjectTable[1].text_content)), "Hallo");
}

TEST_F(OdgText, ATextLongerThanTheFieldIsCutAndNoted)
{
    const std::string words(12000, 'w');
    const std::string text = collect("<draw:text-box><text:p>" + words + "</text:p></draw:text-box>");
    EXPECT_EQ(text.size(), TextContentSize - 1);
    EXPECT_TRUE(odg.ImportNotes.text_cut);
}

}  // namespace
}  // namespace tivaro
