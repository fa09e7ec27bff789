#pragma once
// The one way the commands ask the user for a file: the toolkit's file requester with a title, a
// pattern of the form "#?.(pdf|eps)" and a start folder, in load or in save mode. The chosen
// folder and name are joined into one path that is kept in the program's RequestedPath
// (RequestState, app/start_up/program.h).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tivaro {

struct MainWindowGadgets;
struct RequestState;

// The size of the store of the last chosen path (RequestedPath): at most 99 characters.
inline constexpr std::size_t RequestedPathSize = 100;

// The requester's result.
inline constexpr int FileChosen = 1;
inline constexpr int FileNotChosen = 0;
inline constexpr int NoFileRequester = -1;

// The files a save will write for a chosen path: the path with its extension, or the files of
// each page of an export.
using WrittenFiles = std::function<std::vector<std::string>(const std::string& chosen_path)>;

// Shows the requester (modal) and returns 1 with the path in RequestedPath, 0 when the user
// cancelled, -1 when no requester could be shown. A path longer than the store is not cut into
// another name: the user is told, and the result is 0. The drawer may be a logical name
// ("ram:", "T:") or a Linux folder. Given the files a save writes, the requester asks before
// it takes a choice that would replace any of them, naming those that exist; "No" leaves it
// open for another choice.
int request_file(const MainWindowGadgets& main, RequestState& request, std::string_view title, bool save_mode,
                 std::string_view pattern, std::string_view drawer, const WrittenFiles& written = {});

// The question before files are replaced, naming those of them that exist; empty when none does.
std::string replace_question(const std::vector<std::string>& files);

// The multi-select form: every chosen path, joined by the same rule; empty when the user
// cancelled, no requester could be shown or a path did not fit (the user is told).
std::vector<std::string> request_files(const MainWindowGadgets& main, RequestState& request, std::string_view title,
                                       std::string_view pattern, std::string_view drawer);

// The joining rule: the requester's folder (a logical name taken as its Linux place) and the
// chosen name as one path.
std::string requested_path(std::string_view drawer, std::string_view file);

// Puts path into RequestedPath when it fits (a command appending an extension goes through
// here too). When it does not, shows an "Error !" requester naming it, sets RequestedPath to
// "0" and returns false.
bool store_requested_path(const MainWindowGadgets& main, RequestState& request, std::string_view path);

}  // namespace tivaro
