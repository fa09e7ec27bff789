#pragma once
// The names in a Word document's font table (Word 6, 95 and 97 and later), read straight from
// the compound file. The Word import needs them to configure the converter for a document.

#include <string>
#include <vector>

namespace tivaro {

// The font names of the document, in table order, each once, in ISO-8859-1; empty when the file
// is no Word document this reader understands.
std::vector<std::string> word_font_names(const std::string& path);

}  // namespace tivaro
