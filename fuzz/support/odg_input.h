#pragma once
// The input of the OpenOffice Draw targets: the members "content.xml", "styles.xml" and
// "meta.xml" one after the other, each ended by a zero byte (XML never holds one). A member
// that is not there is missing from the document, as when the unpacker finds none.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "io/odg_import.h"

namespace tivaro::fuzz {

OdgMembers odg_members(const std::uint8_t* data, std::size_t size);

// The folder the document is unpacked into, with the pictures "Pictures/dot.png" and
// "Pictures/six-pixels.gif" its elements may name.
const std::filesystem::path& odg_folder();

}  // namespace tivaro::fuzz
