#pragma once
// What the application gives the door through which files enter the document and the canvas
// code through their seams (app/commands/app_services.h, canvas/canvas_seams.h): the size
// strings, the meta-data strings, the progress gauge, the busy pointer, error requesters, the
// tool paths, the picture loaders, the panel's attributes for new objects, the sliders that
// follow a drag, the font-size slider a press on nothing disables, and the polyline window's
// "Create" button during polyline entry. The attribute panel and the object list come with
// install_panel_services, applying the page size with run_application; new objects are placed
// by the canvas's own placement.

namespace tivaro {

// Installs the services on the built application. Call after build_application.
void install_application_services();

}  // namespace tivaro
