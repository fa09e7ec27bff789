// External tools that never end, run by the commands as the user runs them: the program keeps
// its windows while it waits, shows which tool works, holds back other input, and Escape or the
// Gauge window's Cancel button ends the tool and everything it started within moments, the
// document as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/commands/open_file.h"
#include "app/windows/gadgets.h"
#include "command_fixture.h"
#include "core/text_field.h"
#include "io/project_record_file.h"
#include "platform/gui/button.h"
#include "platform/gui/gauge.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/lha_archive.h"
#include "tests/platform/sys/scratch.h"

namespace tivaro::app_testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A stand-in tool that never ends: it starts a helper in a session of its own, writes both
// process numbers, and sleeps.
std::string never_ending_tool(const fs::path& folder)
{
    return test::write_script((folder / "stuck-tool").string(),
                              "cd '" + folder.string() +
                                  "'\n"
                                  "setsid sh -c 'echo $$ > helper.pid; exec sleep 300' &\n"
                                  "echo $$ > tool.pid\n"
                                  "exec sleep 300");
}

pid_t pid_in(const fs::path& file)
{
    return static_cast<pid_t>(std::atoi(test::read_file(file.string()).c_str()));
}

bool gone(pid_t pid)
{
    return pid > 0 && !fs::exists("/proc/" + std::to_string(pid));
}

class ToolWait : public CommandTest {
protected:
    // While the program waits: once the tool and its helper run, checks what the windows show
    // and that other input waits, then has the user stop the tool.
    void stop_when_running(std::function<void()> stop)
    {
        step_ = [this, stop = std::move(stop)] {
            // A tool that takes more than a moment gets the Gauge window.
            if (!fs::exists(out / "helper.pid") || !fs::exists(out / "tool.pid") || !g.info.ProgressWindow->is_open()) {
                driver->while_busy(step_);
                return;
            }
            shown_while_busy();
            stopped_at_ = Clock::now();
            stop();
        };
        driver->while_busy(step_);
    }

    void shown_while_busy()
    {
        EXPECT_TRUE(g.info.ProgressWindow->is_open());
        EXPECT_NE(g.info.ProgressGauge->shown_text().find("stuck-tool is working"), std::string::npos)
            << g.info.ProgressGauge->shown_text();
        EXPECT_TRUE(g.info.ProgressCancelButton->usable());
        EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Busy);
        try {
            driver->press(*g.main.PageNextButton);
            ADD_FAILURE() << "a button of the main window took a press while the program was busy";
        } catch (const gui::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("the program is busy"), std::string::npos) << e.what();
        }
    }

    // The tool and its helper are gone, the windows are back as they were, nothing was told.
    void expect_stopped_and_gone(std::size_t requesters_before)
    {
        ASSERT_TRUE(stopped_at_.has_value()) << "the tool never ran";
        EXPECT_LT(Clock::now() - *stopped_at_, std::chrono::seconds(5));
        EXPECT_TRUE(gone(pid_in(out / "tool.pid")));
        EXPECT_TRUE(gone(pid_in(out / "helper.pid"))) << "the helper in a session of its own went too";
        EXPECT_FALSE(g.info.ProgressWindow->is_open());
        EXPECT_FALSE(g.info.ProgressCancelButton->visible());
        EXPECT_FALSE(app->busy());
        EXPECT_EQ(requesters_shown(), requesters_before) << "the user knows why it stopped";
        EXPECT_TRUE(back_end.script_done());
    }

    std::function<void()> step_;
    std::optional<Clock::time_point> stopped_at_;
};

TEST_F(ToolWait, EscapeEndsAConverterThatNeverEndsAndTheDocumentStays)
{
    std::ofstream(out / "drawing.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="5" height="4"/>)";
    g.settings.Svg2pngPathString->set_contents(never_ending_tool(out));
    program.ToolAvailable.set(ExternalTool::Svg2png, true);
    stop_when_running([this] { driver->escape(*g.main.MainWindow); });
    driver->answer_file_requester(out.string(), {"drawing.svg"}, "Load SVG...");
    choose("Add", "SVG...");
    expect_stopped_and_gone(0);
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);
}

TEST_F(ToolWait, CancelEndsAnArchiverThatNeverEndsAndTheOpenProjectStays)
{
    // The document in the program before: one rectangle.
    const int index = append_object(doc);
    set_text(doc.ObjectTable[static_cast<std::size_t>(index)].type_word, "rechteck");
    std::ofstream(out / "other.tvo") << "an archive the archiver never gets through";
    g.settings.LhaPathString->set_contents(never_ending_tool(out));
    program.ToolAvailable.set(ExternalTool::Lha, true);
    stop_when_running([this] { driver->press(*g.info.ProgressCancelButton); });
    driver->answer_file_requester(out.string(), {"other.tvo"}, "Open...");
    choose("Project", "Open...");
    expect_stopped_and_gone(0);
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_STREQ(doc.ObjectTable[1].type_word, "rechteck");
}

}  // namespace
}  // namespace tivaro::app_testing
