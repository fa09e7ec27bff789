/*
 * Keeps one ExportHooks for the whole run, made on its first use.
 */
#include "export/export_hooks.h"

namespace tivaro {

ExportHooks& export_hooks()
{
    static ExportHooks hooks;
    return hooks;
}

}  // namespace tivaro
