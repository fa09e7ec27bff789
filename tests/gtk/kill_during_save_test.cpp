// The real program killed at random moments while it saves a project over an older one, thirty
// times: each time the file holds one of the two projects, whole; nothing but a hidden temporary
// file stays beside it, and that only from a kill in the moment between its naming and its
// rename, until the next save into the folder clears it; the archiver ends with the program; and
// the next start clears the killed program's work folder.

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/text_field.h"
#include "io/project_record_file.h"
#include "platform/sys/lha_archive.h"
#include "platform/sys/work_root.h"
#include "program_process.h"
#include "tests/platform/sys/scratch.h"

namespace tivaro::gui::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Kills = 30;

ObjectRecord picture_object(const std::string& name)
{
    ObjectRecord r;
    set_text(r.type_word, "bild");
    set_text(r.fill_picture, name);
    set_text(r.line_picture, "-");
    set_text(r.path, "-");
    set_text(r.unit, "cm");
    r.scale = 1.0f;
    r.page = 1;
    r.extent_x = r.extent_y = 100.0f;
    return r;
}

// A project of one picture object per picture.
void write_project(const fs::path& path, const std::map<std::string, std::string>& pictures)
{
    std::vector<ObjectRecord> objects;
    std::vector<LhaMember> members;
    for (const auto& [name, bytes] : pictures) {
        objects.push_back(picture_object(name));
        members.push_back({name, bytes});
    }
    members.insert(members.begin(), LhaMember{RecordFileName, write_record_file(objects, {"595", "842"}, 0)});
    std::ofstream(path, std::ios::binary) << encode_lha_archive(members);
}

// Which of the two projects a file holds, whole: its objects and every picture byte for byte.
enum class Holds { OldProject, NewProject, Neither };

Holds what_the_file_holds(const fs::path& file, const std::map<std::string, std::string>& old_pictures,
                          const std::map<std::string, std::string>& new_pictures)
{
    std::vector<LhaMember> members;
    if (!read_lha_archive(file.string(), members))
        return Holds::Neither;
    std::map<std::string, std::string> by_name;
    for (LhaMember& m : members)
        by_name[m.name] = std::move(m.data);
    std::size_t objects = 0;
    try {
        objects = read_record_file(by_name.at(RecordFileName)).objects.size();
    } catch (const std::exception&) {
        return Holds::Neither;
    }
    for (const auto* project : {&old_pictures, &new_pictures}) {
        const bool whole = objects == project->size() && by_name.size() == project->size() + 1 &&
                           std::all_of(project->begin(), project->end(), [&](const auto& picture) {
                               return by_name.contains(picture.first) && by_name[picture.first] == picture.second;
                           });
        if (whole)
            return project == &old_pictures ? Holds::OldProject : Holds::NewProject;
    }
    return Holds::Neither;
}

// Checks the condition every millisecond: the moments of a save are short.
bool wait_closely(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::vector<fs::path> entries_of(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        entries.push_back(e.path());
    return entries;
}

// The name a file has for the moment between being named and being renamed onto its target:
// hidden, with six letters or digits.
bool is_temporary_name(const std::string& name)
{
    const std::string prefix = ".tivaro-";
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Whether an archiver started for this test's home is still running.
bool archiver_running(const fs::path& home)
{
    for (const fs::path& process : entries_of("/proc")) {
        std::string command;
        // A process that ends while it is read fails the read (the stream library throws then).
        try {
            std::ifstream in(process / "cmdline", std::ios::binary);
            command.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure&) {
            continue;
        }
        if (command.find("tivaro-lha") != std::string::npos && command.find(home.string()) != std::string::npos)
            return true;
    }
    return false;
}

class KillDuringSave : public ProgramProcess {
protected:
    void SetUp() override
    {
        ProgramProcess::SetUp();
        if (IsSkipped())
            return;
        projects = home / "projects";
        fs::create_directories(projects);
        target = projects / "target.tvo";
        source = home / "drawing.tvo";
        old_pictures = {{"old.png", test::noise_bytes(1, 3000)}};
        for (unsigned i = 0; i < 3; ++i)
            new_pictures["picture" + std::to_string(i) + ".png"] = test::noise_bytes(10 + i, 1'200'000);
        write_project(source, new_pictures);
        // The save requester opens in the projects folder.
        environment = first_start_environment();
        fs::create_directories(home / "config" / "tivaro");
        std::ofstream(home / "config" / "tivaro" / "Tivaro.prefs") << "28 s " << projects.string() << "\n";
    }

    // Gives the requester the keyboard, types the name and ends the completion the requester
    // offers while one types with a key that moves the cursor; false when the requester never
    // got the keyboard.
    bool type_name(XWindow requester, const std::string& name)
    {
        // Keys go where the keyboard is: the requester must have it before the first one.
        if (!poll_until(
                [&] {
                    x.focus(requester);
                    return x.keyboard_focus() == requester;
                },
                StepTimeout))
            return false;
        x.type_text(name);
        x.tap_key("End");
        return true;
    }

    struct Save {
        bool began = false;
        Clock::duration took{};  // until the file was replaced, for a save that was let run
    };

    // Starts the program with the new project, saves it as "target" over the old one, and kills
    // the program kill_after the save began (or once the file is replaced, when not given).
    Save save(std::optional<std::chrono::microseconds> kill_after)
    {
        write_project(target, old_pictures);
        const auto replaced_from = fs::last_write_time(target);
        ChildProcess program({TIVARO_PROGRAM_PATH, source.string()}, environment, home / "stderr.txt");
        const XWindow main_window = wait_for_window(program, "Tivaro");
        EXPECT_NE(main_window, 0u) << program.error_output();
        // The project is open once its files lie in the program's work root, the only one: the
        // root of the program killed before went at this start.
        const fs::path roots = home / "cache" / "tivaro" / "work";
        EXPECT_TRUE(wait_closely(
            [&] {
                const auto all = entries_of(roots);
                return all.size() == 1 && fs::exists(all[0] / "l" / RecordFileName);
            },
            StepTimeout))
            << entries_of(roots).size() << " work roots";
        const fs::path save_folder = entries_of(roots).at(0) / "s";

        Save run;
        x.focus(main_window);
        x.tap_control_key("p");
        // By its title: the window that says fonts are being prepared can still be up under load.
        XWindow chooser = 0;
        poll_until([&] { return (chooser = x.window_titled(program.pid(), "Save as...")) != 0; }, StepTimeout);
        EXPECT_NE(chooser, 0u) << "no save requester";
        EXPECT_TRUE(type_name(chooser, "target.tvo")) << "the save requester never had the keyboard";
        x.tap_key("Return");
        // A requester that has only just opened lets a Return pass, keeping the name and staying
        // open, for up to a second or more on a busy machine; a person presses it again. So while
        // nothing has begun and the requester still shows, it gets another Return every half
        // second. The save folder is watched closely all the while: the kills are timed from the
        // moment it appears.
        auto pressed = Clock::now();
        run.began = wait_closely(
            [&] {
                if (fs::exists(save_folder))
                    return true;
                if (Clock::now() - pressed > 500ms) {
                    pressed = Clock::now();
                    const auto shown = x.windows_of(program.pid());
                    if (std::find(shown.begin(), shown.end(), chooser) != shown.end()) {
                        // The chooser asks over itself before it replaces the old project;
                        // Return says yes there, and takes the name in the chooser before.
                        XWindow question = 0;
                        for (XWindow w : shown)
                            question = x.transient_for(w) == chooser ? w : question;
                        x.focus(question != 0 ? question : chooser);
                        ++returns_again;
                        x.tap_key("Return");
                    }
                }
                return false;
            },
            StepTimeout);
        if (!run.began) {
            std::string shown;
            for (XWindow w : x.windows_of(program.pid()))
                shown += " \"" + x.title(w) + "\"";
            const Screenshot chooser_shows(x.pixels_of(chooser), "save_never_began");
            ADD_FAILURE() << "no save began; the program " << (program.running() ? "runs" : "has ended")
                          << ", its windows:" << shown << " (the keyboard is at " << x.keyboard_focus()
                          << ", the requester is " << chooser << ", shown in " << chooser_shows.path()
                          << "); it printed:\n"
                          << program.error_output();
        }
        const auto began = Clock::now();
        if (kill_after) {
            std::this_thread::sleep_for(*kill_after);
        } else {
            EXPECT_TRUE(wait_closely(
                [&] {
                    std::error_code ec;
                    return fs::last_write_time(target, ec) != replaced_from && !fs::exists(save_folder);
                },
                StepTimeout))
                << "the save did not replace the project";
            run.took = Clock::now() - began;
        }
        ::kill(program.pid(), SIGKILL);
        EXPECT_TRUE(program.exit_code_within(StepTimeout).has_value()) << "the killed program did not end";
        return run;
    }

    fs::path projects;
    fs::path target;
    fs::path source;
    std::map<std::string, std::string> old_pictures;
    std::map<std::string, std::string> new_pictures;
    std::vector<std::string> environment;
    int returns_again = 0;
};

TEST_F(KillDuringSave, TheOldOrTheNewProjectIsAlwaysWholeAndNothingTemporaryStays)
{
    // One save let through: how long saving this project takes here and now.
    const Save whole = save(std::nullopt);
    ASSERT_TRUE(whole.began);
    ASSERT_EQ(what_the_file_holds(target, old_pictures, new_pictures), Holds::NewProject);
    const auto save_time = std::chrono::duration_cast<std::chrono::microseconds>(whole.took);

    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("random seed " + std::to_string(seed) + ", a save takes " + std::to_string(save_time.count() / 1000) +
                 " ms");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, save_time.count());
    std::map<Holds, int> outcomes;
    int left_a_temporary = 0;
    for (int i = 0; i < Kills; ++i) {
        const std::chrono::microseconds kill_after(moment(random));
        SCOPED_TRACE("kill " + std::to_string(i + 1) + " after " + std::to_string(kill_after.count()) + " us");
        ASSERT_TRUE(save(kill_after).began);
        const Holds holds = what_the_file_holds(target, old_pictures, new_pictures);
        EXPECT_NE(holds, Holds::Neither) << "the project file is not whole";
        ++outcomes[holds];
        bool temporary = false;
        for (const fs::path& entry : entries_of(projects)) {
            temporary = temporary || is_temporary_name(entry.filename().string());
            EXPECT_TRUE(entry == target || is_temporary_name(entry.filename().string()))
                << entry << " stayed beside the project";
        }
        left_a_temporary += temporary ? 1 : 0;
        EXPECT_TRUE(poll_until([&] { return !archiver_running(home); }, StepTimeout))
            << "the archiver outlived the program";
    }
    std::printf("%d kills while saving: %d left the old project, %d the new one, %d a temporary file (a save "
                "takes %lld ms; the requester let %d Returns pass)\n",
                Kills, outcomes[Holds::OldProject], outcomes[Holds::NewProject], left_a_temporary,
                static_cast<long long>(save_time.count() / 1000), returns_again);

    // What a kill left in the moment between naming and renaming goes with the next save there.
    ASSERT_TRUE(save(std::nullopt).began);
    EXPECT_EQ(what_the_file_holds(target, old_pictures, new_pictures), Holds::NewProject);
    EXPECT_EQ(entries_of(projects), std::vector<fs::path>{target}) << "a temporary file outlived the next save";

    // The work folder of the program killed last goes when a program starts: it is abandoned.
    const fs::path roots = home / "cache" / "tivaro" / "work";
    ASSERT_EQ(entries_of(roots).size(), 1u);
    remove_abandoned_work_roots(roots);
    EXPECT_TRUE(entries_of(roots).empty());
}

}  // namespace
}  // namespace tivaro::gui::testing
