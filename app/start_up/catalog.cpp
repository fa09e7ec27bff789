/*
 * Keeps at most one translation catalog in AppCatalog and answers each text number from it,
 * falling back to the built-in English table. open_catalog_in replaces any earlier catalog, and
 * get_string reads whichever one is current.
 */
#include "app/start_up/catalog.h"

#include <iostream>

#include "app/start_up/builtin_strings.h"
#include "platform/sys/paths.h"

namespace tivaro {

// Ties the last TextId to the last built-in text, so the TextId numbering and BuiltinStrings
// cannot drift apart at their end without a compile error.
static_assert(text_number(TextId::ChangePictureTitle) == BuiltinStringCount - 1, "every built-in text has a name");

std::optional<StringCatalog> AppCatalog;

int open_catalog(std::string_view name, int version, int revision)
{
    return open_catalog_in(program_directory(), name, version, revision);
}

int open_catalog_in(const std::string& program_dir, std::string_view name, int version, int revision)
{
    // Closing first means a missing or refused catalog leaves the built-in texts in use, and texts
    // an earlier get_string took from the old catalog end here.
    close_catalog();
    const std::string file(name);
    // No catalog for the user's languages is the usual case and needs no word.
    if (!find_catalog(program_dir, file)) {
        return 0;
    }
    std::string why;
    AppCatalog = open_user_catalog(program_dir, file, static_cast<std::uint16_t>(version),
                                   static_cast<std::uint16_t>(revision), &why);
    if (!AppCatalog) {
        std::cerr << "Tivaro: " << why << " The built-in English texts are used.\n";
        return 0;
    }
    return 1;
}

const char* get_string(int number)
{
    if (number < 0 || number >= BuiltinStringCount) {
        return "";
    }
    if (AppCatalog) {
        const auto found = AppCatalog->strings.find(static_cast<std::uint32_t>(number));
        if (found != AppCatalog->strings.end()) {
            return found->second.c_str();
        }
    }
    return BuiltinStrings[static_cast<std::size_t>(number)];
}

void close_catalog()
{
    AppCatalog.reset();
}

}  // namespace tivaro
