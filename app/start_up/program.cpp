/*
 * Redirects the program's door windows to the given set while a DoorWindowsInPlace lives, then
 * restores the previous ones.
 */
#include "app/start_up/program.h"

namespace tivaro {

DoorWindowsInPlace::DoorWindowsInPlace(Program& program, FileDoorWindows& windows)
    : program_(program), before_(program.door_windows_in_place_)
{
    program_.door_windows_in_place_ = &windows;
}

DoorWindowsInPlace::~DoorWindowsInPlace()
{
    program_.door_windows_in_place_ = before_;
}

}  // namespace tivaro
