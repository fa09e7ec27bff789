/*
 * Splits gadget strings on bars, "Yes|*No" giving Yes and No, and maps a 0-based gadget index to a
 * result number.
 */
#include "platform/gui/requester.h"

namespace tivaro::gui {

std::vector<std::string> split_gadgets(const std::string& gadgets)
{
    std::vector<std::string> labels;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = gadgets.find('|', start);
        std::string label = gadgets.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!label.empty() && label.front() == '*')
            label.erase(0, 1);
        labels.push_back(std::move(label));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return labels;
}

int requester_result(int index, int gadget_count)
{
    if (index < 0 || index >= gadget_count)
        return -1;
    // With three gadgets, indices 0, 1 and 2 give 1, 2 and 0; any index outside gives -1.
    return index == gadget_count - 1 ? 0 : index + 1;
}

}  // namespace tivaro::gui
