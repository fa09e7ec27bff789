#pragma once
// The ranges in which the program keeps the numbers it takes from outside (a project file, a
// typed text): each is brought into its field's range before it is converted, so that every
// later conversion to float or int, and every sum of two of them, is defined.

namespace tivaro {

// No page reaches this far (about 350 metres), no angle, scale, shear or whole-point length of
// a real document comes near it; a value beyond it comes from a broken file or a slip of the
// keyboard.
inline constexpr double FarValue = 1.0e6;

// The largest font size a record carries: what the font back end can size a font to (beyond
// 65535 pixels it fails, and loses memory doing so).
inline constexpr int MaxFontSize = 32767;

// The value within [-FarValue, FarValue]; a value that is no number at all becomes 0.
double within_far(double value);

}  // namespace tivaro
