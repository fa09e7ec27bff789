#pragma once
// A text cut into its lines, for tests that compare what a reader or writer made line by line.

#include <sstream>
#include <string>
#include <vector>

namespace tivaro::test {

inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace tivaro::test
