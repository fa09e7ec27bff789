// Starts the GTK back end as the program does and reports what became of it: the program ends
// with the message and a non-zero exit code when there is no display.

#include <iostream>

#include "platform/gui/gtk/gtk_back_end.h"

int main(int argc, char** argv)
{
    try {
        tivaro::gui::GtkBackEnd back_end(&argc, &argv);
    } catch (const tivaro::gui::DisplayError& error) {
        std::cerr << "tivaro: " << error.what() << "\n";
        return 1;
    }
    std::cout << "display opened\n";
    return 0;
}
