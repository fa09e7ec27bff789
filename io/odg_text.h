#pragma once
// The text of an imported shape or frame: its paragraphs collected into the object's text, one
// line per paragraph or line break, in the object's character set.

#include <string>
#include <string_view>

#include "core/charset.h"
#include "io/odg_state.h"

namespace tivaro {

// The styles of a text as read: that of its first paragraph, and the span style that most of its
// characters are written in (empty when most stand in no span).
struct OdgTextStyles {
    std::string paragraph;
    std::string span;
};

// Appends the text found from element element_index of the import's XmlElements up to the
// shape's closing tag to its record ImportObjectIndex, and sets its bullet style when the text
// has list lines. Reading consumes the elements' text, so a shape's text is read once. styles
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
