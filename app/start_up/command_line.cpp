/*
 * Takes a file only from exactly one non-empty argument; a lone empty argument gives neither a
 * file nor too_many.
 */
#include "app/start_up/command_line.h"

namespace tivaro {

CommandLine read_command_line(int argc, const char* const* argv)
{
    CommandLine line;
    if (argc == 2 && argv[1] != nullptr && argv[1][0] != '\0')
        line.file = argv[1];
    else if (argc > 2)
        line.too_many = true;
    return line;
}

}  // namespace tivaro
