/*
 * Loads a fontconfig configuration from a file and makes it the process's current one, so later
 * text uses its font matching. ensure_program_fonts tries the configuration under conf/font in the
 * program directory, unless a load already succeeded. The shared flag records such a success, and
 * a static guard limits that attempt to one per run; a failure is reported on stderr.
 */
#include "render/program_fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/sys/paths.h"

namespace tivaro {

namespace {

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// Set once a configuration of the program's was taken (at start-up or before the first text).
bool configuration_taken = false;

}  // namespace

bool use_font_configuration(const std::filesystem::path& conf_file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(conf_file, error)) {
        return false;
    }
    std::unique_ptr<FcConfig, ConfigRelease> config(FcConfigCreate());
    if (!config || !FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8*>(conf_file.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config.get())) {
        return false;
    }
    // The current configuration takes its own reference.
    if (FcConfigSetCurrent(config.get()) != FcTrue) {
        return false;
    }
    configuration_taken = true;
    return true;
}

void ensure_program_fonts()
{
    static bool tried = false;
    if (configuration_taken || tried) {
        return;
    }
    // Set before the attempt, so a failed load is neither retried nor reported again on later
    // calls.
    tried = true;
    const std::filesystem::path conf = std::filesystem::path(program_directory()) / "conf" / "font" / "fonts.conf";
    if (!use_font_configuration(conf)) {
        std::fprintf(stderr,
                     "Tivaro: cannot read the font configuration %s; using the system's "
                     "fonts.\n",
                     conf.c_str());
    }
}

}  // namespace tivaro
