/*
 * Finds the external tools and builds their argument vectors. A tool path is used directly when it
 * contains a slash and is otherwise searched along PATH, as a shell does. find_tools records the
 * result for each tool in enum order. The argument builders only assemble vectors, and every file
 * or folder argument passes through file_argument.
 */
#include "platform/sys/external_tool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/sys/number_text.h"
#include "platform/sys/paths.h"

namespace tivaro {

namespace {

// The name of the archiver program that is built with Tivaro.
constexpr const char* OwnArchiverName = "tivaro-lha";

bool is_executable_file(const std::string& path)
{
    struct stat info {};
    // access checks execute permission, and the stat test keeps out directories, which can also
    // pass X_OK.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string file_argument(const std::string& path)
{
    // An archive named "-x.lzh" becomes "./-x.lzh", which names the same file in the working
    // folder but cannot be read as an option.
    if (!path.empty() && path.front() == '-') {
        return "./" + path;
    }
    return path;
}

}  // namespace

std::string default_tool_path(ExternalTool tool)
{
    switch (tool) {
    case ExternalTool::Lha: return executable_directory() + "/" + OwnArchiverName;
    case ExternalTool::Unpacker: return "unzip";
    case ExternalTool::Antiword: return "antiword";
    case ExternalTool::Svg2png: return "rsvg-convert";
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

std::string resolve_tool_path(const std::string& path)
{
    if (path.empty()) {
        return {};
    }
    if (path.find('/') != std::string::npos) {
        return is_executable_file(path) ? path : std::string();
    }
    const char* search = std::getenv("PATH");
    // Without PATH, a fixed list of common system folders is searched.
    std::string_view dirs = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        // An empty entry of PATH means the current folder.
        const std::string_view dir = dirs.substr(0, colon);
        // With PATH "/opt/bin::/usr/bin", the tool "unzip" is tried as /opt/bin/unzip, then
        // ./unzip, then /usr/bin/unzip.
        std::string candidate = (dir.empty() ? std::string(".") : std::string(dir)) + "/" + path;
        if (is_executable_file(candidate)) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return {};
        }
        dirs.remove_prefix(colon + 1);
    }
}

bool tool_present(const std::string& path)
{
    return !resolve_tool_path(path).empty();
}

ToolAvailability find_tools(const std::array<std::string, ExternalToolCount>& paths)
{
    ToolAvailability tools;
    // The array index is the enumerator's value, so the paths must be given in ExternalTool order.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        tools.set(static_cast<ExternalTool>(i), tool_present(paths[i]));
    }
    return tools;
}

std::vector<std::string> lha_add_arguments(const std::string& tool, const std::string& archive,
                                           const std::vector<std::string>& files)
{
    std::vector<std::string> argv = {tool, "a", file_argument(archive)};
    for (const std::string& file : files) {
        argv.push_back(file_argument(file));
    }
    return argv;
}

std::vector<std::string> lha_extract_arguments(const std::string& tool, const std::string& archive,
                                               const std::string& folder)
{
    // LHA programs take a destination folder by its trailing "/".
    std::string destination = file_argument(folder);
    // A folder "out" is passed as "out/"; one that already ends in "/" is left as it is.
    if (destination.empty() || destination.back() != '/') {
        destination.push_back('/');
    }
    return {tool, "x", file_argument(archive), destination};
}

std::vector<std::string> unpacker_arguments(const std::string& tool, const std::string& file, const std::string& folder)
{
    // -o overwrites existing files without asking, and -q keeps unzip's listing off standard
    // output.
    return {tool, "-o", "-q", file_argument(file), "-d", file_argument(folder)};
}

std::vector<std::string> antiword_arguments(const std::string& tool, const std::string& file,
                                            const std::string& mapping)
{
    // An 8-bit mapping whatever the locale (antiword writes no PostScript under a UTF-8 one),
    // and no pictures: the import takes the text only.
    return {tool, "-p", "a4", "-m", mapping, "-i", "1", file_argument(file)};
}

std::vector<std::string> antiword_text_arguments(const std::string& tool, const std::string& file)
{
    return {tool, "-m", "UTF-8.txt", "-w", "0", file_argument(file)};
}

std::vector<std::string> antiword_docbook_arguments(const std::string& tool, const std::string& file)
{
    return {tool, "-x", "db", file_argument(file)};
}

std::vector<std::string> svg2png_arguments(const std::string& tool, const std::string& svg, const std::string& png,
                                           const SvgRasterSize& size)
{
    std::vector<std::string> arguments = {tool, "-o", file_argument(png)};
    // Both sizes must be positive to be used; a width of 200 with a height of 0 falls back to the
    // zoom, and the width is ignored.
    if (size.width > 0 && size.height > 0) {
        arguments.insert(arguments.end(), {"-w", std::to_string(size.width), "-h", std::to_string(size.height)});
    } else {
        arguments.insert(arguments.end(), {"-z", number_to_text(size.zoom, 10)});
    }
    arguments.push_back(file_argument(svg));
    return arguments;
}

}  // namespace tivaro
