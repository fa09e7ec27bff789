#pragma once
// Where the file requesters start: for each purpose, the folder of the file last chosen for it
// during the run; before any choice, the folder the settings name for it when that exists,
// otherwise the user's own folder for it (under $XDG_DATA_HOME/tivaro), made when first needed.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tivaro {

class Program;
struct RequestState;

// What a file is chosen for. Requesters of one purpose share their start folder.
enum class FilePurpose {
    Project,         // saving and opening projects
    Import,          // any file to load
    Svg,             // SVG files to turn into pictures
    DocumentExport,  // PDF, EPS and SVG files written
    PageAsPng,       // the page written as a PNG file
    Picture,         // pictures inserted on the page, or a picture changed
    Pattern,         // fill and line patterns
};

// For each purpose, in the order above, the folder of the file last chosen for it (none before
// a choice).
using ChosenFolders = std::array<std::optional<std::string>, 7>;

// The folder the program's next requester for the purpose starts in; it exists when the user's
// folders can be made at all.
std::string start_folder(const Program& program, FilePurpose purpose);

// The folder the program's settings name for the purpose when it exists, otherwise the user's
// own folder for it, made now (the home folder where it cannot be made): where start_folder
// begins.
std::string configured_folder(const Program& program, FilePurpose purpose);

// A file (or, for several, the first of them) chosen for the purpose: the next requester for it
// starts in its folder.
void remember_chosen_file(RequestState& request, FilePurpose purpose, std::string_view path);

// Forgets every choice (the run ends with its application).
void forget_chosen_files(RequestState& request);

// The user's own folder of a kind ("Project", "Pictures", "SVG", "Pattern"): where the settings
// point by default.
std::string user_folder(std::string_view kind);

}  // namespace tivaro
