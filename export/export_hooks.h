#pragma once
// Where the document export reaches the GUI: the gauge of the "Export" window. The output
// commands connect it when they are plugged (plug_output_commands); until then the progress is
// shown nowhere.

#include <functional>

namespace tivaro {

struct ExportHooks {
    // Sets the current value (0 to 100) of the Export window's gauge.
    std::function<void(int)> set_export_gauge = [](int) {};
};

// The hooks of this run.
ExportHooks& export_hooks();

}  // namespace tivaro
