#include "io/error_text.h"

namespace tivaro {

std::string error_requester_text(std::initializer_list<std::string_view> lines)
{
    std::string text = "\033cError !\n";
    for (const std::string_view line : lines) {
        // A line may hold several (a tool's own message): each is centred.
        text += "\n\033c";
        for (const char c : line) {
            text += c;
            if (c == '\n') {
                text += "\033c";
            }
        }
    }
    return text;
}

}  // namespace tivaro
