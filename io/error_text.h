#pragma once
// The text of an error requester, as the readers return it when they refuse a file and as the
// application's commands show it.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tivaro {

// A centred "Error !", an empty line, then the given lines, each centred (and every line break
// inside one of them too).
std::string error_requester_text(std::initializer_list<std::string_view> lines);

}  // namespace tivaro
