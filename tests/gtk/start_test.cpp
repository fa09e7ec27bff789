// Start-up without a display ends with a clear message and a non-zero exit code.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/gui/isolated_folders.h"

// Used as the parent's environment, which is filtered before it is handed to the probe.
extern char** environ;

namespace tivaro::gui::testing {
namespace {

struct Outcome {
    int exit_code = -1;
    std::string error_output;
};

// Runs the probe with the environment less the display variables, plus the given ones.
Outcome run_probe(const std::vector<std::string>& extra)
{
    std::vector<std::string> variables;
    // The compare lengths, 8 and 16, are the lengths of "DISPLAY=" and "WAYLAND_DISPLAY=". Only
    // those exact variables are dropped; a name such as "XDISPLAY=" stays.
    for (char** v = environ; *v; ++v) {
        if (std::strncmp(*v, "DISPLAY=", 8) != 0 && std::strncmp(*v, "WAYLAND_DISPLAY=", 16) != 0)
            variables.emplace_back(*v);
    }
    variables.insert(variables.end(), extra.begin(), extra.end());
    // The pointers point into the strings in variables, so that vector must not change until the
    // spawn is done.
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& v : variables)
        envp.push_back(v.data());
    // posix_spawn needs a null pointer to end the environment list.
    envp.push_back(nullptr);

    const std::string errors = (fresh_folder("probe") / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens this file as its standard error, so the probe's message can be read back
    // once it has exited.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = TIVARO_PROBE_PATH;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    Outcome outcome;
    // If the spawn fails, exit_code stays -1 and the error text is whatever the file holds,
    // possibly nothing.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A probe ended by a signal also gives -1, which still counts as non-zero.
        outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    outcome.error_output = text.str();
    return outcome;
}

TEST(StartWithoutDisplay, EndsWithAMessageAndAFailureCode)
{
    const Outcome none = run_probe({});
    EXPECT_NE(none.exit_code, 0);
    EXPECT_NE(none.error_output.find("no graphical display"), std::string::npos) << none.error_output;

    // A display number with no server behind it, so the probe finds a display variable but cannot
    // open it.
    const Outcome refused = run_probe({"DISPLAY=:4711"});
    EXPECT_NE(refused.exit_code, 0);
    EXPECT_NE(refused.error_output.find("cannot open the display \":4711\""), std::string::npos)
        << refused.error_output;
}

}  // namespace
}  // namespace tivaro::gui::testing
