/*
 * Splits a text/uri-list with GLib and turns each file URI into a path. Only paths whose host is
 * empty, "localhost" or this machine's host name are kept.
 */
#include "platform/gui/gtk/uri_list.h"

#include <glib.h>

namespace tivaro::gui::gtk {

std::vector<std::string> uri_list_paths(std::string_view text)
{
    std::vector<std::string> paths;
    const std::string list(text);
    gchar** uris = g_uri_list_extract_uris(list.c_str());
    // uris may be null, so the loop checks it before reading entries.
    for (gchar** uri = uris; uri && *uri; ++uri) {
        gchar* host = nullptr;
        // A URI that is not a file URI, or cannot be decoded, gives a null path and is skipped.
        gchar* path = g_filename_from_uri(*uri, &host, nullptr);
        // A file on another machine is not a file we can open.
        const bool local =
            path && (!host || !*host || g_strcmp0(host, "localhost") == 0 || g_strcmp0(host, g_get_host_name()) == 0);
        if (local)
            paths.emplace_back(path);
        g_free(path);
        g_free(host);
    }
    g_strfreev(uris);
    return paths;
}

}  // namespace tivaro::gui::gtk
