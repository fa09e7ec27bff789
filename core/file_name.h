#pragma once
// File names as the program tests them: an extension counts only at the end of the name and
// regardless of case ("Photo.JPG" is a picture; a folder "old.doc" makes no Word document).

#include <string_view>

namespace tivaro {

// True when name ends in extension (given with its dot, ".png"), ignoring ASCII case.
bool has_extension(std::string_view name, std::string_view extension);

}  // namespace tivaro
