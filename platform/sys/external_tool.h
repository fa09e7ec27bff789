#pragma once
// The four external programs the program runs, and whether each was found at start-up.

#include <array>
#include <string>
#include <vector>

namespace tivaro {

enum class ExternalTool {
    Lha,        // the LHA archiver of project files
    Unpacker,   // the unpacker of OpenOffice Draw documents
    Antiword,   // Word documents to PostScript
    Svg2png,    // SVG files to PNG pictures
};

inline constexpr int ExternalToolCount = 4;

// 1 when the configured path of the tool named an executable file at start-up.
inline std::array<int, ExternalToolCount> ToolAvailable{};
inline int& LhaAvailable = ToolAvailable[0];
inline int& UnpackerAvailable = ToolAvailable[1];
inline int& AntiwordAvailable = ToolAvailable[2];
inline int& Svg2pngAvailable = ToolAvailable[3];

// The tool's path on a fresh installation: the archiver built with the program (beside the
// program's executable), "unzip", "antiword" and "rsvg-convert" (found on PATH).
std::string default_tool_path(ExternalTool tool);

// The executable file a tool path names: itself when it holds a "/", else the first match on
// PATH; empty when there is none.
std::string resolve_tool_path(const std::string& path);

// True when the path names an executable file (directly or through PATH).
bool tool_present(const std::string& path);

// Tests the four configured paths (in ExternalTool order) and sets ToolAvailable from them.
void update_tool_availability(const std::array<std::string, ExternalToolCount>& paths);

// The argument vectors the program runs each tool with. File arguments that begin with "-" are
// given a leading "./" so that no tool takes a file name for an option.

// `a ARCHIVE FILES...`: adds the files (names relative to the working folder the caller runs it in)
// to the archive.
std::vector<std::string> lha_add_arguments(const std::string& tool, const std::string& archive,
                                           const std::vector<std::string>& files);
// `x ARCHIVE DIR/`: extracts the archive into the folder.
std::vector<std::string> lha_extract_arguments(const std::string& tool, const std::string& archive,
                                               const std::string& folder);
// `unzip -o -q FILE -d DIR`.
std::vector<std::string> unpacker_arguments(const std::string& tool, const std::string& file,
                                            const std::string& folder);
// `antiword -p a4 -m 8859-1.txt -i 1 FILE`: PostScript in ISO-8859-1 without pictures, on
// standard output.
std::vector<std::string> antiword_arguments(const std::string& tool, const std::string& file);
// `rsvg-convert -z 0.8 -o OUT IN`.
std::vector<std::string> svg2png_arguments(const std::string& tool, const std::string& svg,
                                           const std::string& png);

}  // namespace tivaro
