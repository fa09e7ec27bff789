#pragma once
// The four external programs the program runs, and whether each was found at start-up.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tivaro {

enum class ExternalTool {
    Lha,       // the LHA archiver of project files
    Unpacker,  // the unpacker of OpenOffice Draw documents
    Antiword,  // Word documents to PostScript
    Svg2png,   // SVG files to PNG pictures
};

inline constexpr int ExternalToolCount = 4;

// Which of the four tools were found: one flag per tool, true when its configured path named an
// executable file when it was looked for (once, at start-up). A run keeps its own.
class ToolAvailability {
public:
    ToolAvailability() = default;
    // Every tool found, or none.
    static ToolAvailability all(bool found)
    {
        ToolAvailability tools;
        tools.found_.fill(found);
        return tools;
    }

    bool operator[](ExternalTool tool) const { return found_[index(tool)]; }
    void set(ExternalTool tool, bool found) { found_[index(tool)] = found; }

private:
    static std::size_t index(ExternalTool tool) { return static_cast<std::size_t>(tool); }

    std::array<bool, ExternalToolCount> found_{};
};

// The tool's path on a fresh installation: the archiver built with the program (beside the
// program's executable), "unzip", "antiword" and "rsvg-convert" (found on PATH).
std::string default_tool_path(ExternalTool tool);

// The executable file a tool path names: itself when it holds a "/", else the first match on
// PATH; empty when there is none.
std::string resolve_tool_path(const std::string& path);

// True when the path names an executable file (directly or through PATH).
bool tool_present(const std::string& path);

// Tests the four configured paths (in ExternalTool order): which of the tools they name are there.
ToolAvailability find_tools(const std::array<std::string, ExternalToolCount>& paths);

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
// `antiword -p a4 -m MAPPING -i 1 FILE`: PostScript in the 8-bit characters of the mapping file
// without pictures, on standard output.
std::vector<std::string> antiword_arguments(const std::string& tool, const std::string& file,
                                            const std::string& mapping);
// `antiword -m UTF-8.txt -w 0 FILE`: plain text in UTF-8 with one line for each line the
// document ends (paragraph ends, explicit breaks), on standard output.
std::vector<std::string> antiword_text_arguments(const std::string& tool, const std::string& file);
// `antiword -x db FILE`: the document as DocBook XML in UTF-8, on standard output.
std::vector<std::string> antiword_docbook_arguments(const std::string& tool, const std::string& file);
// The size the SVG converter gives its picture: width x height pixels, over which the drawing is
// stretched; or, with neither given, `zoom` pixels for each pixel (1/96 inch) of the drawing.
struct SvgRasterSize {
    int width = 0;
    int height = 0;
    double zoom = 0.75;  // one pixel a point
};

// `rsvg-convert -o OUT -w WIDTH -h HEIGHT IN`, or `rsvg-convert -o OUT -z ZOOM IN`.
std::vector<std::string> svg2png_arguments(const std::string& tool, const std::string& svg, const std::string& png,
                                           const SvgRasterSize& size);

}  // namespace tivaro
