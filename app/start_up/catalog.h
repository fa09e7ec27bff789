#pragma once
// The string catalog: every text the GUI shows by number, from the translation catalog of the
// user's language when one of the right version is installed, otherwise the built-in English
// texts (app/start_up/builtin_strings.h). The program names its texts by TextId
// (app/start_up/text_ids.h).
//
// Catalog files (ProgDir/catalogs/<language>/Tivaro.catalog, read by platform/sys) hold UTF-8
// text, as the GUI does, so a translation is written in any editor and shown as it stands.

#include <optional>
#include <string>
#include <string_view>

#include "app/start_up/text_ids.h"
#include "platform/sys/catalog_file.h"

namespace tivaro {

// The catalog in use; empty while the built-in texts are used.
extern std::optional<StringCatalog> AppCatalog;

// Looks for the named catalog for the user's languages under the program directory and keeps
// it only when its version and revision equal the ones asked for (compared as 16-bit values).
// Returns 1 when a catalog is in use, 0 otherwise. A catalog that exists but is refused
// (damaged, or of another version) is named on standard error; the built-in texts are used.
int open_catalog(std::string_view name, int version, int revision);

// The same, with the catalogs looked for under program_dir.
int open_catalog_in(const std::string& program_dir, std::string_view name, int version, int revision);

// The text of string number 0 to 194: the catalog's when a catalog is in use and has that
// number, else the built-in one. Any other number gives an empty text. The text stays valid
// until close_catalog (built-in texts for the whole run). Works before open_catalog and after
// close_catalog.
const char* get_string(int number);
// The same by name: the program asks for its texts this way.
inline const char* get_string(TextId text)
{
    return get_string(text_number(text));
}

// Stops using the catalog; safe to call when none is open.
void close_catalog();

}  // namespace tivaro
