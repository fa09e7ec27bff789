#pragma once
// Font families as the system's own font configuration resolves them (not the program's, which
// maps only the families the program names): what other programs on this machine, LibreOffice
// among them, draw for a family a document names.

#include <string>
#include <string_view>

namespace tivaro {

// The installed family that the system's font configuration draws for family: the family itself
// when it is installed, else its configured substitute, else the system's default face. Empty
// when the system has no font configuration.
std::string system_font_family(std::string_view family);

}  // namespace tivaro
