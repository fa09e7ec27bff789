#pragma once
// A project file as another run of the program leaves it, for the tests that start the program
// with a project on its command line.

#include <filesystem>
#include <string>

namespace tivaro::gui::testing {

// Writes folder/shapes.tvo holding two objects on page 1 of an A4 page: a red rectangle at
// (60, 60), 200 x 100 points, and a blue circle of 120 points at (320, 300), built in a document
// of its own. Returns the file's path.
std::string write_shapes_project(const std::filesystem::path& folder);

}  // namespace tivaro::gui::testing
