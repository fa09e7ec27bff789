#pragma once
// Searching the text of a document being read.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace tivaro {

inline bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Whether two names are the same letters, whatever their case.
inline bool same_letters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A letter or digit of ASCII: what the words are made of by which two outputs of one document
// are matched, as each writes the other characters in its own way.
inline bool is_word_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The first words of a text, up to count: its runs of ASCII letters and digits, the characters
// that two outputs of one document write alike.
inline std::vector<std::string> leading_words(std::string_view text, std::size_t count)
{
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i <= text.size() && words.size() < count; ++i) {
        if (i < text.size() && is_word_character(text[i])) {
            word += text[i];
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    return words;
}

}  // namespace tivaro
