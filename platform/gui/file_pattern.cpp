#include "platform/gui/file_pattern.h"

#include <algorithm>
#include <cctype>

namespace tivaro::gui {

namespace {

// One alternative of a pattern as a glob: "#?" becomes "*", "#x" becomes "*" as well (a glob
// has no repetition of one character, so the glob is wider there and matches() narrows it
// again), quoted characters stand for themselves.
//
// Expansion works on the pattern text: each "(a|b)" multiplies the alternatives found so far.
std::vector<std::string> expand(std::string_view pattern, std::size_t& i, bool in_group)
{
    std::vector<std::string> alternatives{std::string()};
    std::vector<std::string> done;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (in_group && (c == '|' || c == ')')) {
            done.insert(done.end(), alternatives.begin(), alternatives.end());
            alternatives.assign(1, std::string());
            ++i;
            if (c == ')')
                return done;
            continue;
        }
        std::vector<std::string> pieces;
        if (c == '(') {
            ++i;
            pieces = expand(pattern, i, true);
        } else if (c == '#' && i + 1 < pattern.size()) {
            // "#?" any text; "#x" any number of x, kept as "#x" until globs are made.
            pieces.push_back(pattern[i + 1] == '?' ? std::string("*") : std::string("#") + pattern[i + 1]);
            i += 2;
        } else if (c == '\'' && i + 1 < pattern.size()) {
            pieces.push_back(std::string("'") + pattern[i + 1]);
            i += 2;
        } else if (c == '[') {
            const std::size_t close = pattern.find(']', i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close + 1;
            pieces.emplace_back(pattern.substr(i, end - i));
            i = end;
        } else {
            pieces.emplace_back(1, c);
            ++i;
        }
        std::vector<std::string> grown;
        for (const std::string& head : alternatives) {
            for (const std::string& tail : pieces)
                grown.push_back(head + tail);
        }
        alternatives = std::move(grown);
    }
    done.insert(done.end(), alternatives.begin(), alternatives.end());
    return done;
}

// The intermediate form to a glob: "#x" to "*", "'x" to the character (classed when special).
std::string to_glob(std::string_view form)
{
    std::string glob;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '#' && i + 1 < form.size()) {
            glob += '*';
            ++i;
        } else if (form[i] == '\'' && i + 1 < form.size()) {
            const char c = form[++i];
            if (c == '*' || c == '?' || c == '[')
                glob += std::string("[") + c + "]";
            else
                glob += c;
        } else {
            glob += form[i];
        }
    }
    return glob;
}

char fold(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Matches the intermediate form: like a glob, plus "#x" (any number of x) and "'x" (x itself).
bool form_matches(std::string_view form, std::string_view name)
{
    if (form.empty())
        return name.empty();
    const char c = form[0];
    if (c == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (form_matches(form.substr(1), name.substr(skip)))
                return true;
        }
        return false;
    }
    if (c == '#' && form.size() > 1) {
        const char repeated = fold(form[1]);
        for (std::size_t n = 0;; ++n) {
            if (form_matches(form.substr(2), name.substr(n)))
                return true;
            if (n >= name.size() || fold(name[n]) != repeated)
                return false;
        }
    }
    if (name.empty())
        return false;
    if (c == '?')
        return form_matches(form.substr(1), name.substr(1));
    if (c == '\'' && form.size() > 1)
        return fold(form[1]) == fold(name[0]) && form_matches(form.substr(2), name.substr(1));
    if (c == '[') {
        const std::size_t close = form.find(']', 1);
        if (close != std::string_view::npos) {
            std::string_view set = form.substr(1, close - 1);
            bool negate = !set.empty() && (set[0] == '!' || set[0] == '~' || set[0] == '^');
            if (negate)
                set.remove_prefix(1);
            bool hit = false;
            for (std::size_t k = 0; k < set.size(); ++k) {
                if (k + 2 < set.size() && set[k + 1] == '-') {
                    hit = hit || (fold(name[0]) >= fold(set[k]) && fold(name[0]) <= fold(set[k + 2]));
                    k += 2;
                } else {
                    hit = hit || fold(set[k]) == fold(name[0]);
                }
            }
            return hit != negate && form_matches(form.substr(close + 1), name.substr(1));
        }
    }
    return fold(c) == fold(name[0]) && form_matches(form.substr(1), name.substr(1));
}

}  // namespace

FilePattern::FilePattern(std::string_view pattern) : text_(pattern)
{
    if (pattern.empty()) {
        forms_.push_back("*");
    } else {
        std::size_t i = 0;
        forms_ = expand(pattern, i, false);
    }
    for (const std::string& form : forms_)
        globs_.push_back(to_glob(form));
}

std::vector<std::string> FilePattern::case_insensitive_globs() const
{
    std::vector<std::string> out;
    for (const std::string& plain : globs_) {
        std::string glob;
        bool in_class = false;
        for (char c : plain) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '[' || c == ']')
                in_class = c == '[';
            if (!std::isalpha(u)) {
                glob += c;
                continue;
            }
            const auto lower = static_cast<char>(std::tolower(u));
            const auto upper = static_cast<char>(std::toupper(u));
            // Inside a class both cases simply join it; outside, the letter becomes a class.
            glob += in_class ? std::string{lower, upper} : std::string{'[', lower, upper, ']'};
        }
        out.push_back(std::move(glob));
    }
    return out;
}

bool FilePattern::matches(std::string_view name) const
{
    return std::any_of(forms_.begin(), forms_.end(), [&](const std::string& form) { return form_matches(form, name); });
}

}  // namespace tivaro::gui
