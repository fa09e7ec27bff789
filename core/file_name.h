#pragma once
// File names as the program tests them: an extension counts only at the end of the name and
// regardless of case ("Photo.JPG" is a picture; a folder "old.doc" makes no Word document).

#include <string>
#include <string_view>

namespace tivaro {

// True when name ends in extension (given with its dot, ".png"), ignoring ASCII case.
bool has_extension(std::string_view name, std::string_view extension);

// The name as a save gives it to its file: with the extension appended unless it ends in it
// ("plan" and "plan.tvo.bak" get ".tvo", "Plan.TVO" stays).
std::string with_extension(std::string_view name, std::string_view extension);

}  // namespace tivaro
