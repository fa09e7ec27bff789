#pragma once
// The text of an imported shape or frame: its paragraphs collected into the object's text, one
// line per paragraph or line break, in the object's character set.

#include <string>
#include <string_view>
#include <vector>

#include "core/charset.h"
#include "io/odg_state.h"

namespace tivaro {

// A stretch of a line written in one span style, in the object's character set.
struct OdgTextRun {
    std::string text;
    std::string span;  // its span style, empty when it stands in none
};

// One line of a shape's text as read: its runs, and the paragraph it belongs to. A paragraph's
// line breaks make several lines of one paragraph. A list line's first run opens with the mark
// that the object's bullet style draws.
struct OdgTextLine {
    std::vector<OdgTextRun> runs;
    std::string paragraph;         // the paragraph's style
    bool opens_paragraph = false;  // the paragraph's first line
    bool ends_paragraph = false;   // its last line
    bool bulleted = false;         // opens with the record's bullet
};

// The styles of a text as read: that of its first paragraph, the span style that most of its
// characters are written in (empty when most stand in no span), and its lines run by run.
struct OdgTextStyles {
    std::string paragraph;
    std::string span;
    std::vector<OdgTextLine> lines;
    bool page_field = false;  // it shows the number of the page it stands on
};

// Appends the text found from element element_index of the import's XmlElements up to the
// shape's closing tag to its record ImportObjectIndex, and sets its bullet style when the text
// has list lines. Fields show their values on page ImportPage: its number, the count of pages,
// a presentation page's footer and fixed date. Reading consumes the elements' text, so a shape's text is read once. styles
// (when given) receives the names of the styles that the text is written in.
void import_odg_text(OdgImport& odg, int element_index, OdgTextStyles* styles = nullptr);

// The five named entities of XML and numeric character references decoded (into UTF-8); an
// unknown or broken reference stays as written.
std::string decode_xml_entities(std::string_view text);

// UTF-8 text in the form objects keep it: typographic double quotation marks become the straight
// one that the object's quote style draws, the characters Windows-1252 lacks (special spaces and
// dashes, black circles) their plain forms, everything else Windows-1252 ("?" where it has no
// place, and counted).
DocumentText odg_text_to_document_text(std::string_view utf8);

}  // namespace tivaro
