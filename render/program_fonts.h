#pragma once
// The program's own font configuration, conf/font/fonts.conf in the program directory: it maps
// the font families that documents name to installed fonts of the same metrics, so that text is
// laid out alike on every machine.

#include <filesystem>

namespace tivaro {

// Makes the configuration in conf_file the one that text is drawn with. False, keeping the
// configuration in use, when the file is missing or cannot be read.
bool use_font_configuration(const std::filesystem::path& conf_file);

// The configuration of the program directory (the executable's folder), taken once per run
// before the first text is drawn, unless use_font_configuration took one already. A missing file
// is reported once on the console; text is then drawn with the system's fonts.
void ensure_program_fonts();

}  // namespace tivaro
