#pragma once
// What the application gives the import, project and render code through their seams
// (io/app_services.h, render/render_hooks.h): the size strings, the meta-data strings, the
// progress gauge, the busy pointer, error requesters, the tool paths and the canvas redraw.
// The services of later stages (pictures, the attribute panel, applying the page size, the
// object list) keep their defaults until those stages install them.

namespace tivaro {

// Installs the services on the built application. Call after build_application.
void install_application_services();

}  // namespace tivaro
