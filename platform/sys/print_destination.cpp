#include "platform/sys/print_destination.h"

#include "platform/sys/external_tool.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/logical_names.h"
#include "platform/sys/process.h"

namespace tivaro {

Status send_to_print_destination(const std::string& file, const std::string& destination, ToolSession* session)
{
    const LogicalPath target = resolve_logical_name(destination);
    switch (target.kind) {
    case LogicalPath::Kind::Null: return Status::success();
    case LogicalPath::Kind::PrintQueue: {
        const std::string lp = resolve_tool_path("lp");
        if (lp.empty()) {
            return Status::failure("Cannot print: there is no print queue (the program \"lp\" is not installed).");
        }
        // lp says why it refused (no destination, no scheduler) on its standard error.
        ProcessOptions options = options_in(session);
        options.output = ProcessOutput::null();
        options.errors = ProcessOutput::capture();
        const ProcessResult result = run_process({lp, "--", file}, options);
        if (!result.succeeded()) {
            const std::string reason = result.reason();
            return Status::failure("Cannot print: " + result.message +
                                   (reason == result.message ? "" : ":\n" + reason));
        }
        return Status::success();
    }
    case LogicalPath::Kind::File: break;
    }
    return copy_file(file, target.path);
}

}  // namespace tivaro
