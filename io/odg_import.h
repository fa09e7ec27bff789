#pragma once
// The OpenOffice Draw import: a ".odg" document unpacked and read into objects, a page size and
// the "Meta" window's texts.

#include <filesystem>
#include <string>

#include "io/import_result.h"
#include "io/odg_state.h"

namespace tivaro {

// Unpacks the document with the request's unpacker (run as `unpacker -o -q FILE -d DIR`) into a
// fresh work folder and, when it holds a drawing, reads it (its pictures with the request's
// picture reader). Anything else is refused with the reason.
ImportResult import_odg(const std::string& document_path, const ReadRequest& request);

// The three members of an unpacked document, as read from its folder.
struct OdgMembers {
    std::filesystem::path folder;  // where the document's pictures are
    bool has_meta = false;
    bool has_styles = false;
    std::string meta;
    std::string styles;
    std::string content;
};

enum class OdgMembersRead { Read, NoContent, NotOffice };

// Reads the members of a document unpacked into folder: Read, or why not ("content.xml" is
// missing, or is not the content of an OpenOffice document).
OdgMembersRead read_odg_members(const std::filesystem::path& folder, OdgMembers& members);

// Reads the members with the import odg (made for this import): the "Meta" texts, the gradients
// and styles, the objects from record 1 (selecting none) with the pictures they count, the page
// size of the layout, and a notice of what had to be left out or cut.
ImportResult import_odg_members(OdgImport& odg, const OdgMembers& members);

}  // namespace tivaro
