/*
 * Keeps one RenderHooks per process, made on the first call.
 */
#include "render/render_hooks.h"

namespace tivaro {

RenderHooks& render_hooks()
{
    static RenderHooks hooks;
    return hooks;
}

}  // namespace tivaro
