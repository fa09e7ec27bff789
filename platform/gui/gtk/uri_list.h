#pragma once
// Files dropped from a file manager arrive as a text/uri-list.

#include <string>
#include <string_view>
#include <vector>

namespace tivaro::gui::gtk {

// The local file paths named by a text/uri-list, in order. Comment lines, URIs that are not
// local files and URIs that cannot be decoded are skipped; paths are bytes as the file system
// has them.
std::vector<std::string> uri_list_paths(std::string_view text);

}  // namespace tivaro::gui::gtk
