// The program installed as a desktop program: `cmake --install` into a staging folder (DESTDIR)
// puts the programs into bin/ and their data into share/tivaro/, with the desktop entry, the
// project file type and the icon where the desktop looks for them. The installed program, started
// as the menu starts it with a project, finds its data and its archiver and shows the project's
// objects. The Debian package holds the same files.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "app/start_up/icon_paths.h"
#include "platform/sys/external_tool.h"
#include "program_process.h"
#include "sample_project.h"
#include "tests/platform/gui/isolated_folders.h"

namespace tivaro::gui::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct ToolRun {
    std::optional<int> exit_code;
    std::string output;  // standard output and errors together
};

// Runs a tool found on PATH (or the path given) and waits for it.
ToolRun run_tool(std::vector<std::string> argv, const std::vector<std::string>& changed_environment = {})
{
    const std::string path = resolve_tool_path(argv.front());
    if (path.empty())
        return {std::nullopt, argv.front() + " is not installed (scripts/install-deps.sh installs it)"};
    argv.front() = path;
    const fs::path output = fresh_folder("tool-output") / "output.txt";
    ChildProcess tool(argv, environment_with(changed_environment), output,
                      ChildProcess::StandardOutput::KeptWithErrors);
    const std::optional<int> exit_code = tool.exit_code_within(120s);
    return {exit_code, tool.error_output()};
}

std::string read_text(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> words(const std::string& line, char separator)
{
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; std::getline(in, word, separator);) {
        if (!word.empty())
            result.push_back(word);
    }
    return result;
}

// The files under a folder, as paths relative to it.
std::set<std::string> files_under(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

// Installs the build into root with the prefix, as a packager does: DESTDIR=root cmake --install.
fs::path install_into(const fs::path& root, const std::string& prefix)
{
    const ToolRun install = run_tool({TIVARO_CMAKE_COMMAND, "--install", TIVARO_BUILD_DIR, "--prefix", prefix},
                                     {"DESTDIR=" + root.string()});
    EXPECT_EQ(install.exit_code, 0) << install.output;
    return root / fs::path(prefix).relative_path();
}

// The extensions that the program opens by name (projects, and the files it imports), each with
// its MIME type in the system's database: the types a file manager offers to open with it. Text
// files named *.readme have no type of their own; they are text/plain by their content.
const std::vector<std::string> OpenedExtensions = {".tvo",  ".odg", ".otg", ".otp", ".doc", ".svg",  ".png", ".jpg",
                                                   ".jpeg", ".gif", ".iff", ".bmp", ".tif", ".tiff", ".txt"};

// The MIME type of each extension in a database made from the system's definitions and the
// installed project file type, as update-mime-database makes it.
std::map<std::string, std::string> mime_types_of_extensions(const fs::path& installed_mime_xml, const fs::path& work)
{
    const fs::path database = work / "mime";
    fs::create_directories(database / "packages");
    fs::copy_file("/usr/share/mime/packages/freedesktop.org.xml", database / "packages" / "freedesktop.org.xml");
    fs::copy_file(installed_mime_xml, database / "packages" / installed_mime_xml.filename());
    const ToolRun update =
        run_tool({"update-mime-database", database.string()}, {"XDG_DATA_DIRS=" + work.string() + ":/usr/share"});
    EXPECT_EQ(update.exit_code, 0) << update.output;
    EXPECT_EQ(update.output, "") << "the MIME definitions have faults";

    std::map<std::string, std::pair<int, std::string>> best;  // glob -> (weight, type)
    std::istringstream globs(read_text(database / "globs2"));
    for (std::string line; std::getline(globs, line);) {
        const std::vector<std::string> fields = words(line, ':');
        if (line.starts_with('#') || fields.size() < 3)
            continue;
        const int weight = std::stoi(fields[0]);
        auto& [best_weight, type] = best[fields[2]];
        if (weight > best_weight) {
            best_weight = weight;
            type = fields[1];
        }
    }
    std::map<std::string, std::string> types;
    for (const std::string& extension : OpenedExtensions)
        types[extension] = best["*" + extension].second;
    return types;
}

// The MIME types that the installed desktop entries open, as update-desktop-database lists them
// for the file managers: type -> entries.
std::map<std::string, std::string> opened_mime_types(const fs::path& applications)
{
    const ToolRun update = run_tool({"update-desktop-database", applications.string()});
    EXPECT_EQ(update.exit_code, 0) << update.output;
    std::map<std::string, std::string> types;
    std::istringstream cache(read_text(applications / "mimeinfo.cache"));
    for (std::string line; std::getline(cache, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            types[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return types;
}

// The command the desktop's menu runs for the entry, with the file as its one argument.
std::vector<std::string> menu_command(const fs::path& desktop_entry, const std::string& file)
{
    std::istringstream entry(read_text(desktop_entry));
    for (std::string line; std::getline(entry, line);) {
        if (!line.starts_with("Exec="))
            continue;
        std::vector<std::string> command = words(line.substr(5), ' ');
        for (std::string& word : command) {
            if (word == "%f")
                word = file;
        }
        return command;
    }
    return {};
}

bool red(Screenshot::Rgb p)
{
    return p.r > 180 && p.g < 60 && p.b < 60;
}
bool blue(Screenshot::Rgb p)
{
    return p.b > 180 && p.r < 60 && p.g < 60;
}
// The blue of the program's own icons (the tool buttons' objects and arrows).
bool icon_blue(Screenshot::Rgb p)
{
    return std::abs(p.r - 61) <= 3 && std::abs(p.g - 122) <= 3 && std::abs(p.b - 217) <= 3;
}

struct Centre {
    double x = 0;
    double y = 0;
    int count = 0;
};

Centre centre_of(const Screenshot& shot, bool (*accept)(Screenshot::Rgb))
{
    Centre c;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (accept(shot.pixel(x, y))) {
                c.x += x;
                c.y += y;
                ++c.count;
            }
        }
    }
    if (c.count > 0) {
        c.x /= c.count;
        c.y /= c.count;
    }
    return c;
}

using InstalledProgram = ProgramProcess;

TEST_F(InstalledProgram, StartsFromTheMenuWithAProjectAndShowsItsObjects)
{
    const fs::path root = fresh_folder("installed");
    const fs::path prefix = install_into(root, "/usr/local");
    const fs::path share = prefix / "share";
    ASSERT_TRUE(fs::is_directory(prefix / "bin"));

    // The programs in bin/, nothing else of the build (tests, benchmarks, the icon painter).
    EXPECT_EQ(files_under(prefix / "bin"), (std::set<std::string>{"tivaro", "tivaro-lha", "tivaro-tool-keeper"}));
    // The program's data in share/tivaro: its font configuration and every icon it shows.
    EXPECT_TRUE(fs::is_regular_file(share / "tivaro" / "conf" / "font" / "fonts.conf"));
    for (const char* icon : IconFileNames)
        EXPECT_TRUE(fs::is_regular_file(share / "tivaro" / "pics" / icon)) << icon;
    // The program's icon in each size of the theme, and scalable.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = share / "icons" / "hicolor" / square / "apps" / "tivaro.png";
        int width = 0;
        int height = 0;
        EXPECT_NE(gdk_pixbuf_get_file_info(icon.c_str(), &width, &height), nullptr) << icon;
        EXPECT_EQ(width, size) << icon;
        EXPECT_EQ(height, size) << icon;
    }
    EXPECT_TRUE(fs::is_regular_file(share / "icons" / "hicolor" / "scalable" / "apps" / "tivaro.svg"));

    // The desktop entry and the project file type pass the desktop's own checks.
    const fs::path desktop_entry = share / "applications" / "tivaro.desktop";
    const fs::path mime_xml = share / "mime" / "packages" / "tivaro.xml";
    const ToolRun validate = run_tool({"desktop-file-validate", desktop_entry.string()});
    EXPECT_EQ(validate.exit_code, 0) << validate.output;
    EXPECT_EQ(validate.output, "");
    const ToolRun lint = run_tool({"xmllint", "--noout", mime_xml.string()});
    EXPECT_EQ(lint.exit_code, 0) << lint.output;
    EXPECT_EQ(lint.output, "");

    // A file manager offers the program for projects and for every kind of file it imports, and
    // for nothing else.
    const std::map<std::string, std::string> types = mime_types_of_extensions(mime_xml, fresh_folder("mime"));
    EXPECT_EQ(types.at(".tvo"), "application/x-tivaro-project");
    const std::map<std::string, std::string> opened = opened_mime_types(share / "applications");
    std::set<std::string> types_of_extensions;
    for (const auto& [extension, type] : types) {
        ASSERT_FALSE(type.empty()) << extension << " has no MIME type";
        types_of_extensions.insert(type);
        EXPECT_TRUE(opened.contains(type) && opened.at(type).find("tivaro.desktop") != std::string::npos)
            << extension << " (" << type << ") is not opened with the program";
    }
    for (const auto& [type, entries] : opened)
        EXPECT_TRUE(types_of_extensions.contains(type)) << "the entry offers to open " << type;

    // Started as the menu starts it for a project that the user double-clicked.
    const std::string project = write_shapes_project(fresh_folder("projects"));
    std::vector<std::string> command = menu_command(desktop_entry, project);
    ASSERT_EQ(command.size(), 2u);
    ASSERT_EQ(command.front(), "tivaro") << "the menu runs the program found on PATH";
    command.front() = (prefix / "bin" / "tivaro").string();
    // The desktop session looks for icons and data in the prefix's share folder too.
    ChildProcess program(command, first_start_environment({"XDG_DATA_DIRS=" + share.string() + ":/usr/share"}),
                         home / "stderr.txt");
    ASSERT_TRUE(program.started()) << command.front();

    const XWindow main_window = wait_for_window(program, "Tivaro");
    ASSERT_NE(main_window, 0u) << "no main window; the program said:\n" << program.error_output();
    EXPECT_TRUE(window_gone(program, x.window_titled(program.pid(), "Create fontbuffer...")))
        << "the progress window of the start-up stayed";
    // The window carries the program's icon from the theme, for the window list and the task bar
    // (the property begins with the width of the first picture).
    const std::optional<long> icon_width = x.cardinal(main_window, "_NET_WM_ICON");
    EXPECT_TRUE(icon_width && *icon_width >= 16 && *icon_width <= 256) << icon_width.value_or(0);
    {
        // The project's red rectangle, and its blue circle further right and down: the archiver
        // beside the installed program unpacked it. The tool buttons show the program's icons
        // from share/tivaro/pics.
        Screenshot shot =
            wait_for_drawing(main_window, "the project's objects and the tool icons", [](const Screenshot& s) {
                return centre_of(s, red).count > 5000 && centre_of(s, blue).count > 5000 &&
                       s.count_in(0, 0, s.width(), s.height(), icon_blue) > 80;
            });
        shot.save_as("installed_program_with_project");
        ASSERT_TRUE(shot.valid());
        const Centre rectangle = centre_of(shot, red);
        const Centre circle = centre_of(shot, blue);
        EXPECT_GT(rectangle.count, 5000) << shot.path();
        EXPECT_GT(circle.count, 5000) << shot.path();
        EXPECT_LT(rectangle.x, circle.x) << shot.path();
        EXPECT_LT(rectangle.y, circle.y) << shot.path();
        EXPECT_GT(shot.count_in(0, 0, shot.width(), shot.height(), icon_blue), 80) << shot.path();
    }
    close_and_quit(program, main_window);
    // It found its font configuration in share/tivaro.
    EXPECT_EQ(program.error_output().find("font configuration"), std::string::npos) << program.error_output();
}

// The package installs what `cmake --install` installs into /usr, and depends on the libraries
// the programs link and on the tools and fonts the program runs with.
TEST(DebianPackage, HoldsTheInstallationAndDependsOnWhatTheProgramRunsWith)
{
    const fs::path work = fresh_folder("package");
    const ToolRun cpack = run_tool({TIVARO_CPACK_COMMAND, "-G", "DEB", "-B", work.string(), "--config",
                                    std::string(TIVARO_BUILD_DIR) + "/CPackConfig.cmake"});
    ASSERT_EQ(cpack.exit_code, 0) << cpack.output;
    fs::path package;
    for (const auto& entry : fs::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("tivaro_") && name.ends_with(".deb"))
            package = entry.path();
    }
    ASSERT_FALSE(package.empty()) << cpack.output;

    const ToolRun control = run_tool({"dpkg-deb", "--field", package.string(), "Package", "Depends"});
    ASSERT_EQ(control.exit_code, 0) << control.output;
    EXPECT_NE(control.output.find("Package: tivaro\n"), std::string::npos) << control.output;
    // A library, an external tool and a font as representatives of each kind.
    for (const char* dependency : {"libgtk-3-0", "libarchive13", "antiword", "librsvg2-bin", "fonts-liberation2"})
        EXPECT_NE(control.output.find(dependency), std::string::npos) << dependency << " in " << control.output;

    const ToolRun contents = run_tool({"dpkg-deb", "--contents", package.string()});
    ASSERT_EQ(contents.exit_code, 0) << contents.output;
    std::set<std::string> packaged;
    std::istringstream lines(contents.output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t name = line.find("./");
        if (name != std::string::npos && !line.ends_with("/"))
            packaged.insert(line.substr(name + 2));
    }
    const fs::path root = fresh_folder("installed-for-package");
    install_into(root, "/usr");
    EXPECT_EQ(packaged, files_under(root));
}

}  // namespace
}  // namespace tivaro::gui::testing
