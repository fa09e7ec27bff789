#pragma once
// The names the program's settings and texts may use for system places ("T:", "RAM:", "ENV:",
// "ENVARC:", "NIL:", "PAR:"), mapped to their Linux counterparts. Any other text is a Linux path
// and stays as it is (a colon is an ordinary character in a Linux file name).

#include <string>
#include <string_view>

namespace tivaro {

struct LogicalPath {
    enum class Kind {
        File,        // path names a file or folder
        Null,        // output is thrown away (/dev/null)
        PrintQueue,  // the system print queue ("lp"); path is empty
    };
    Kind kind = Kind::File;
    std::string path;
};

// Maps a leading logical name (case-insensitive, as the other platform reads them):
// "T:x" the temporary folder's x, "RAM:x" the home folder's x, "ENV:x" and "ENVARC:x" the
// current and persistent settings stores' x, "NIL:" /dev/null, "PAR:..." the print queue.
LogicalPath resolve_logical_name(std::string_view text);

}  // namespace tivaro
