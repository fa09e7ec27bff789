// The program file itself, started as a user would start it.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "isolated_folders.h"
#include "platform/sys/process.h"

namespace tivaro::app_testing {
namespace {

// Returns the whole file as text, or an empty string if the file cannot be opened.
std::string read_all(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// DISPLAY names an X display that is not running, Wayland is blanked, and GDK is forced to X11, so
// the GUI cannot start. The process must then end normally, without a signal, with a nonzero exit
// code, and its stderr must carry the program's message.
TEST(ProgramFile, WithoutADisplayItSaysSoAndEndsWithAFailure)
{
    const auto folder = gui::testing::fresh_folder("no-display");
    const auto errors = folder / "stderr.txt";
    ProcessOptions options;
    options.errors = ProcessOutput::file(errors.string());
    options.output = ProcessOutput::null();
    options.environment = {"DISPLAY=:65000", "WAYLAND_DISPLAY=", "GDK_BACKEND=x11"};
    const ProcessResult result = run_process({TIVARO_PROGRAM_PATH}, options);
    ASSERT_TRUE(result.started) << result.message;
    EXPECT_EQ(result.signal, 0);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(read_all(errors).find("Kann die GUI nicht erzeugen!"), std::string::npos) << read_all(errors);
}

}  // namespace
}  // namespace tivaro::app_testing
