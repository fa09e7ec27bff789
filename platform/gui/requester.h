#pragma once
// What a message requester and a file requester are asked, and what they answer.

#include <functional>
#include <string>
#include <vector>

namespace tivaro::gui {

class Window;

// A message requester: a text (escapes allowed, "\n" between lines) and gadgets written as
// "Yes|No" or "OK". A leading "*" on a gadget marks the default and is not shown.
struct MessageRequest {
    Window* reference = nullptr;  // centred over it when given
    std::string title{};          // empty = the application's title
    std::string gadgets{};
    std::string text{};
};

// The gadgets' labels of "Yes|*No" form, without the marks.
std::vector<std::string> split_gadgets(const std::string& gadgets);

// The result numbering: the first gadget is 1, the next 2 and so on, the last 0 (a single
// gadget is the last and gives 0). index is 0-based from the left.
int requester_result(int index, int gadget_count);

struct FileSelection;

// Asked before a save requester takes a choice: the question to put to the user (a "Yes|No"
// requester over the file requester) when the choice would replace files, empty when nothing
// needs asking. "No" leaves the file requester open for another choice. As in the toolkit's own
// question, Return answers "Yes": the user has just chosen that name.
using ReplaceQuestion = std::function<std::string(const FileSelection& choice)>;
inline constexpr const char* ReplaceQuestionGadgets = "*Yes|No";

// A file requester.
struct FileRequest {
    Window* reference = nullptr;
    std::string title{};
    bool save_mode = false;  // asks for a name to write (the name need not exist)
    std::string pattern{};   // the other platform's form, "#?.(png|jpg)"; empty = all files
    std::string drawer{};    // start folder
    std::string file{};      // start file name
    bool multi_select = false;
    bool drawers_only = false;
    std::string ok_text = "OK";
    std::string cancel_text = "Cancel";
    ReplaceQuestion replace_question{};
};

// What came back: the folder and the chosen names in it (several with multi_select). Joining a
// folder and a name into one path is the caller's rule.
struct FileSelection {
    enum class Outcome { Chosen, Cancelled, Failed };
    Outcome outcome = Outcome::Cancelled;
    std::string drawer{};
    std::vector<std::string> files{};
    bool chosen() const { return outcome == Outcome::Chosen; }
};

}  // namespace tivaro::gui
