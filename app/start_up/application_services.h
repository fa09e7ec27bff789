#pragma once
// What the application gives the door through which files enter the document
// (app/commands/app_services.h): the size strings, the meta-data strings, the progress gauge,
// the busy pointer, error requesters, the tool paths, the picture loaders and the panel's
// attributes for new objects. The attribute panel and the object list come with
// install_panel_services, applying the page size with run_application; what canvas editing
// tells the application goes to the canvas's observer (app/panel/canvas_observer.h).

namespace tivaro {

// Installs the services on the built application. Call after build_application.
void install_application_services();

}  // namespace tivaro
