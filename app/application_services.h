#pragma once
// What the application gives the import, project and canvas code through their seams
// (io/app_services.h, canvas/canvas_seams.h): the size strings, the meta-data strings, the
// progress gauge, the busy pointer, error requesters, the tool paths, the sliders that follow
// a drag, and the polyline window's "Create" button during polyline entry. The services of later stages (pictures,
// the attribute panel, applying the page size, the object list, placing new objects) keep
// their defaults until those stages install them.

namespace tivaro {

// Installs the services on the built application. Call after build_application.
void install_application_services();

}  // namespace tivaro
