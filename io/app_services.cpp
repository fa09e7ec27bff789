/*
 * Holds the single process-wide AppServices object and builds error requester text from its lines.
 */
#include "io/app_services.h"

namespace tivaro {

AppServices& app_services()
{
    static AppServices services;
    return services;
}

std::string error_requester_text(std::initializer_list<std::string_view> lines)
{
    std::string text = "\033cError !\n";
    for (const std::string_view line : lines) {
        text += "\n\033c";
        text += line;
    }
    return text;
}

}  // namespace tivaro
