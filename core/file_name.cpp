/*
 * Tests and appends file extensions by comparing the tail of the name with ASCII case folded.
 */
#include "core/file_name.h"

#include <algorithm>

namespace tivaro {
namespace {

char lower(char c)
{
    // Only A-Z fold; every other byte, UTF-8 included, must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool has_extension(std::string_view name, std::string_view extension)
{
    // An empty extension matches every name, so with_extension then appends nothing.
    if (name.size() < extension.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), extension.end(),
                      [](char a, char b) { return lower(a) == lower(b); });
}

std::string with_extension(std::string_view name, std::string_view extension)
{
    std::string result(name);
    if (!has_extension(name, extension)) {
        result += extension;
    }
    return result;
}

}  // namespace tivaro
