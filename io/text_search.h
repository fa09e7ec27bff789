#pragma once
// Searching the text of a document being read.

#include <string_view>

namespace tivaro {

inline bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

}  // namespace tivaro
