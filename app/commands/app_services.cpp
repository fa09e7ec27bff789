#include "app/commands/app_services.h"

namespace tivaro {

AppServices& app_services()
{
    static AppServices services;
    return services;
}

}  // namespace tivaro
