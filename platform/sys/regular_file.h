#pragma once
// Files given to the program are read only when they are regular files. A pipe named pic.jpg
// would block the program in its open for good, and a link to a device such as /dev/zero would
// have it read forever: anything but a regular file is refused at once, naming what it is,
// before anything could wait on it.

#include <string>

#include "platform/sys/file_descriptor.h"
#include "platform/sys/status.h"

namespace tivaro {

// Opens path for reading when it is a regular file (without waiting on a pipe: it is opened
// non-blocking, looked at, and only a regular file is kept, then blocking as usual). On failure
// the descriptor holds -1 and why says the cause in plain words ("it is a pipe (FIFO), not a
// file"), naming neither the file nor the operation.
FileDescriptor open_regular_file(const std::string& path, std::string& why);

// Whether path is a regular file, for readers that hand the path on (to a library or a tool);
// the failure says why, naming the file.
Status check_regular_file(const std::string& path);

}  // namespace tivaro
