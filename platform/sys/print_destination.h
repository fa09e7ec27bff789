#pragma once
// Handing a finished PostScript file to the print destination of the settings: "PAR:..." is the
// system print queue ("lp"), "NIL:" throws it away, anything else is a file it is copied to.

#include <string>

#include "platform/sys/status.h"
#include "platform/sys/tool_session.h"

namespace tivaro {

// A refusal of the print queue is one sentence with lp's own reason. The print queue's program runs in the
// session when one is given (see process.h).
Status send_to_print_destination(const std::string& file, const std::string& destination,
                                 ToolSession* session = nullptr);

}  // namespace tivaro
