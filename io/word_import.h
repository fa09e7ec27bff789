#pragma once
// Importing a Word document: the external converter antiword turns it into PostScript in the work
// folder "t/doc", which is read back into text blocks that replace the document.

#include <string>

namespace tivaro {

// Imports the Word document file with the antiword program at the given path. The outcome shows
// in ObjectTable and ObjectCount, or in an error requester that leaves the document as it was.
void import_doc(const std::string& file, const std::string& antiword);

}  // namespace tivaro
