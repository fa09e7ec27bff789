#pragma once
// The OpenOffice Draw import: a ".odg" document unpacked and turned into the document's objects,
// its page size, its gradients and the "Meta" window's texts.

#include <filesystem>
#include <string>

namespace tivaro {

// Unpacks the document with the unpacker (run as `unpacker -o -q FILE -d DIR`) into a fresh work
// folder and, when it holds a drawing, replaces the document with it. Anything else leaves the
// document as it was and tells the user why.
void import_odg(const std::string& document_path, const std::string& unpacker_path);

// The three members of an unpacked document, as read from its folder.
struct OdgMembers {
    std::filesystem::path folder;  // where the document's pictures are
    bool has_meta = false;
    bool has_styles = false;
    std::string meta;
    std::string styles;
    std::string content;
};

// Reads the members of a document unpacked into folder; false when "content.xml" is missing or
// is not the content of an OpenOffice document.
bool read_odg_members(const std::filesystem::path& folder, OdgMembers& members);

// Turns the members into the document: objects from record 1, the "Meta" texts, the gradients
// and, once the objects are read, the page size.
void apply_odg_members(const OdgMembers& members);

}  // namespace tivaro
