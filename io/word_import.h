#pragma once
// Importing a Word document: the external converter antiword turns it into PostScript in the work
// folder "t/doc", which is read back into the text blocks of a document.

#include <string>

#include "io/import_result.h"

namespace tivaro {

// Reads the Word document file with the request's antiword program into text blocks from record
// 1 on (in the request's page, unit and landscape), with the last group of blocks and nothing
// selected, and a notice when the text did not fit the table; or the reason it was refused.
ImportResult import_doc(const std::string& file, const ReadRequest& request);

}  // namespace tivaro
