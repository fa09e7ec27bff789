#include "app/commands/error_requester.h"

#include "app/start_up/catalog.h"
#include "app/windows/gui_objects.h"

namespace tivaro {

void show_error_requester(const std::string& text)
{
    if (App)
        App->request(MainWindow, get_string(TextId::Ok), text);
}

}  // namespace tivaro
