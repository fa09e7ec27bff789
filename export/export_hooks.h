#pragma once
// Where the document export reaches the GUI: the gauge of the "Export" window. The application
// connects it when it builds its windows; until then the progress is shown nowhere.

#include <functional>

namespace tivaro {

struct ExportHooks {
    // Sets the current value (0 to 100) of the Export window's gauge.
    std::function<void(int)> set_export_gauge = [](int) {};
};

// The hooks of this run.
ExportHooks& export_hooks();

}  // namespace tivaro
