/*
 * Fills the path table from the program directory: each path is dir, then "/pics/", then the
 * slot's file name.
 */
#include "app/start_up/icon_paths.h"

namespace tivaro {

std::array<std::string, IconCount> IconPaths;

void build_icon_paths(std::string_view dir)
{
    for (std::size_t slot = 0; slot < IconPaths.size(); ++slot) {
        std::string path(dir);
        path += "/pics/";
        path += IconFileNames[slot];
        IconPaths[slot] = std::move(path);
    }
}

}  // namespace tivaro
