/*
 * Resolves a family name through the system's fontconfig and keeps each answer by the name asked
 * for. The configuration is loaded once for the run. Each lookup builds a pattern holding the
 * family, applies the configured substitutions and then the defaults, takes the best match and
 * reads back that match's family name.
 */
#include "render/font_match.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>

namespace tivaro {
namespace {

struct FontconfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

// The system's configuration, loaded once per run when first asked (it reads the font caches).
FcConfig* system_configuration()
{
    // A static local, loaded on the first call and released through FontconfigRelease at exit. A
    // failed load leaves it null, which the caller tests before use.
    static const std::unique_ptr<FcConfig, FontconfigRelease> config(FcInitLoadConfigAndFonts());
    return config.get();
}

}  // namespace

std::string system_font_family(std::string_view family)
{
    // Documents name the same few families again and again.
    static std::map<std::string, std::string, std::less<>> resolved;
    const auto known = resolved.find(family);
    if (known != resolved.end()) {
        return known->second;
    }
    std::string result;
    FcConfig* config = system_configuration();
    const std::string name(family);
    std::unique_ptr<FcPattern, FontconfigRelease> pattern(FcPatternCreate());
    if (config != nullptr && pattern &&
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str())) &&
        FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) {
        FcDefaultSubstitute(pattern.get());
        FcResult outcome = FcResultNoMatch;
        std::unique_ptr<FcPattern, FontconfigRelease> match(FcFontMatch(config, pattern.get(), &outcome));
        FcChar8* matched = nullptr;
        if (match && FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) == FcResultMatch) {
            result = reinterpret_cast<const char*>(matched);
        }
    }
    // Empty answers are kept as well, so a family the system cannot resolve is not looked up again
    // on later calls.
    resolved.emplace(name, result);
    return result;
}

}  // namespace tivaro
