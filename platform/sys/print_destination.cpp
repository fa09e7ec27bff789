#include "platform/sys/print_destination.h"

#include <string_view>

#include "platform/sys/external_tool.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/logical_names.h"
#include "platform/sys/process.h"

namespace tivaro {

namespace {

// lp's verdict as a sentence of its own: the last line it wrote, without the program name and
// the "Error - " that it puts before it ("lp: Error - No default destination.").
std::string lp_verdict(const std::string& error_text)
{
    std::string_view text = error_text;
    const auto blank = [](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    if (const std::size_t newline = text.rfind('\n'); newline != std::string_view::npos) {
        text.remove_prefix(newline + 1);
    }
    // A program name is one word (a path, perhaps) before the first ": ".
    if (const std::size_t colon = text.find(": ");
        colon != std::string_view::npos && text.substr(0, colon).find(' ') == std::string_view::npos) {
        text.remove_prefix(colon + 2);
    }
    constexpr std::string_view ErrorMark = "Error - ";
    if (text.starts_with(ErrorMark)) {
        text.remove_prefix(ErrorMark.size());
    }
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    return std::string(text);
}

// Why the print queue did not take the file, in one sentence.
std::string print_queue_refusal(const ProcessResult& result)
{
    if (!result.started || result.limit != ProcessResult::Limit::None || result.signal != 0) {
        return "Cannot print: " + result.message;
    }
    std::string verdict = lp_verdict(result.error_text);
    if (verdict.empty()) {
        return "The print queue did not take the pages (lp ended with exit code " + std::to_string(result.exit_code) +
               ").";
    }
    if (verdict.back() != '.' && verdict.back() != '!') {
        verdict += '.';
    }
    return "The print queue did not take the pages: " + verdict;
}

}  // namespace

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
            return Status::failure(print_queue_refusal(result));
        }
        return Status::success();
    }
    case LogicalPath::Kind::File: break;
    }
    return copy_file(file, target.path);
}

}  // namespace tivaro
