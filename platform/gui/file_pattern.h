#pragma once
// File-name patterns of the other platform ("#?.(png|jpg)") translated to the file-name globs
// of this one ("*.png", "*.jpg"), and matched against names, case-insensitively as file-name
// extensions are tested everywhere in the program.
//
// Understood: "#?" (any text), "?" (any one character), "#x" (any number of x), "(a|b|...)"
// alternatives (nested too), "*" (any text), "[...]" character classes, "'" quoting the next
// character; everything else stands for itself.

#include <string>
#include <string_view>
#include <vector>

namespace tivaro::gui {

class FilePattern {
public:
    explicit FilePattern(std::string_view pattern);

    // Globs for a file chooser, one per alternative: "#?.(png|jpg)" gives "*.png", "*.jpg".
    // An empty pattern gives "*". Globs are in the pattern's own case.
    const std::vector<std::string>& globs() const { return globs_; }
    // The same globs with each letter written as a class of both cases: "*.[pP][nN][gG]".
    std::vector<std::string> case_insensitive_globs() const;

    // True when the name (not a path) matches, regardless of case.
    bool matches(std::string_view name) const;

    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::vector<std::string> forms_;  // one per alternative, in the matcher's own notation
    std::vector<std::string> globs_;
};

}  // namespace tivaro::gui
