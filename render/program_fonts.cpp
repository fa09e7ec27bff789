#include "render/program_fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace tivaro {

namespace {

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

std::filesystem::path executable_folder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

bool use_font_configuration(const std::filesystem::path& conf_file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(conf_file, error)) {
        return false;
    }
    std::unique_ptr<FcConfig, ConfigRelease> config(FcConfigCreate());
    if (!config ||
        !FcConfigParseAndLoad(config.get(),
                              reinterpret_cast<const FcChar8*>(conf_file.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config.get())) {
        return false;
    }
    // The current configuration takes its own reference.
    return FcConfigSetCurrent(config.get()) == FcTrue;
}

void ensure_program_fonts()
{
    static const bool done = [] {
        const std::filesystem::path conf =
            executable_folder() / "conf" / "font" / "fonts.conf";
        if (!use_font_configuration(conf)) {
            std::fprintf(stderr, "Tivaro: cannot read the font configuration %s; using the "
                                 "system's fonts.\n", conf.c_str());
        }
        return true;
    }();
    (void)done;
}

}  // namespace tivaro
