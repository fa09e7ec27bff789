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
        ImportObjectIndex = 1;
        clear_record(ObjectTable[1]);
        ImportNotes = {};
    }
    void TearDown() override
    {
        clear_record(ObjectTable[1]);
        ImportObjectIndex = 0;
        XmlElements.clear();
        XmlElementCount = 0;
    }

    // The text collected from the first element of the XML on.
    std::string collect(const std::string& xml)
    {
        XmlElements = cut_text(xml, '<');
        XmlElementCount = static_cast<int>(XmlElements.size());
        import_odg_text(0);
        return std::string(text_of(ObjectTable[1].text_content));
    }
};

TEST_F(OdgText, OneLinePerSpanAndNoBreakAtTheEnd)
{
    const struct {
        const char* xml;
        const char* text;
    } cases[] = {
        // two paragraphs of one span each
        {"<draw:text-box><text:p><text:span text:style-name=\"T1\">Hallo</text:span></text:p>"
         "<text:p><text:span text:style-name=\"T1\">Welt</text:span></text:p></draw:text-box>",
         "Hallo\nWelt"},
        // one paragraph of two spans: the spans go on two lines
        {"<draw:text-box><text:p><text:span text:style-name=\"T1\">Hallo </text:span>"
         "<text:span text:style-name=\"T2\">Welt</text:span></text:p></draw:text-box>",
         "Hallo \nWelt"},
        // a span with a German opening quotation mark runs on into the next one
        {"<draw:text-box><text:p><text:span text:style-name=\"T1\">Er sagte \xE2\x80\x9E</text:span>"
         "<text:span text:style-name=\"T2\">ja\xE2\x80\x9C</text:span></text:p></draw:text-box>",
         "Er sagte \"ja\""},
        // paragraphs without spans: each closing tag ends a line
        {"<draw:text-box><text:p>Hallo</text:p><text:p>Welt</text:p></draw:text-box>",
         "Hallo\nWelt"},
        // an empty paragraph is an empty line; only the last break goes
        {"<draw:text-box><text:p>A</text:p><text:p></text:p><text:p>B</text:p><text:p></text:p>"
         "</draw:text-box>",
         "A\n\nB\n"},
        // a custom shape's geometry and equations add nothing; its end tag ends the text
        {"<draw:custom-shape draw:style-name=\"gr1\"><text:p>Stern</text:p>"
         "<draw:enhanced-geometry draw:type=\"star5\"><draw:equation draw:name=\"f0\" "
         "draw:formula=\"$0 \"/></draw:enhanced-geometry></draw:custom-shape><text:p>Danach</text:p>",
         "Stern"},
        // an XML file written for people: its indentation is no text
        {"<draw:text-box>\n  <text:p>Hallo</text:p>\n  <text:p>Welt</text:p>\n</draw:text-box>",
         "Hallo\nWelt"},
        // a single character and a text ending in a converted letter are kept whole
        {"<draw:text-box><text:span text:style-name=\"T\">A</text:span></draw:text-box>", "A"},
        {"<draw:text-box><text:p>B\xC3\xA4</text:p></draw:text-box>", "B\xE4"},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(collect(c.xml), c.text) << c.xml;
    }
}

TEST_F(OdgText, UnicodeBecomesLatin1InFull)
{
    // G r ü ß e; « and » as straight quotes; é and the euro sign beyond the German letters
    EXPECT_EQ(collect("<draw:text-box><text:p>Gr\xC3\xBC\xC3\x9F" "e</text:p></draw:text-box>"),
              "Gr\xFC\xDF" "e");
    SetUp();
    EXPECT_EQ(collect("<draw:text-box><text:p>\xC2\xABOui\xC2\xBB caf\xC3\xA9 5\xE2\x82\xAC "
                      "l\xE2\x80\x99" "ami</text:p></draw:text-box>"),
              "\"Oui\" caf\xE9 5? l'ami");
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
    import_odg_text(0);
    EXPECT_EQ(std::string(text_of(ObjectTable[1].text_content)), "Hallo");
}

TEST_F(OdgText, ATextLongerThanTheFieldIsCutAndNoted)
{
    const std::string words(12000, 'w');
    const std::string text = collect("<draw:text-box><text:p>" + words + "</text:p></draw:text-box>");
    EXPECT_EQ(text.size(), TextContentSize - 1);
    EXPECT_TRUE(ImportNotes.text_cut);
}

}  // namespace
}  // namespace tivaro
