#pragma once
// A photograph made in code, for the tests and the benchmarks of large pictures: light that
// falls off across the frame, shapes with soft edges, textures at several scales and the grain
// of a camera's sensor, so that JPEG compresses it as it would a real photograph (not a flat
// colour). Never kept in the repository: written where it is needed.

#include <filesystem>

namespace tivaro::test {

// Writes the photograph, width x height pixels, as a JPEG of the given quality (1..100) to file;
// false when it could not be written.
bool write_sample_photo(const std::filesystem::path& file, int width, int height, int quality = 90);

}  // namespace tivaro::test
