#pragma once
// The four external programs the program runs, and whether each was found at start-up.

#include <array>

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

}  // namespace tivaro
