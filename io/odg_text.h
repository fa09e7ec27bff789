#pragma once
// The text of an imported shape or frame: its paragraphs and spans collected into the object's
// text, one line per text piece, in the object's character set.

#include <string>
#include <string_view>

namespace tivaro {

// Appends the text found from element element_index of XmlElements up to the shape's closing tag
// to record ImportObjectIndex. Reading consumes the elements' text, so a shape's text is read
// once.
void import_odg_text(int element_index);

// The five named entities of XML and numeric character references decoded (into UTF-8); an
// unknown or broken reference stays as written.
std::string decode_xml_entities(std::string_view text);

// UTF-8 text in the form objects keep it: typographic quotation marks become the straight ones
// that the object's quote style draws, everything else ISO-8859-1 ("?" where it has no place).
std::string odg_text_to_latin1(std::string_view utf8);

}  // namespace tivaro
