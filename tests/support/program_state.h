#pragma once
// What main and a fresh process give every run of the whole program in a test.

namespace tivaro {
class Program;
}

namespace tivaro::test {

// An empty document on an A4 page at 100 %, the canvas's switches at their start values, the
// tool windows neither kept nor opened at start, the icon paths of the program directory and a
// fresh page image.
void reset_program_state(Program& program);

}  // namespace tivaro::test
