#pragma once
// The register titles and cycle entries that follow the catalog, in the order of their pages and
// entries. They hold the built-in texts until localize_gui writes the catalog's texts.

#include <array>

namespace tivaro {

// Pages 0 to 4 of the attribute window: Info, Transformation, Linestyle, Color assignment, Matrix.
extern std::array<const char*, 5> AttributePageTitles;
// Pages of the colour-assignment register: Filling, Line, Font.
extern std::array<const char*, 3> ColourPageTitles;
// Brighten, Darken, Negative.
extern std::array<const char*, 3> PictureEffectLabels;
// Colour modes 0 to 4: no colour, single colour, linear gradient, radial gradient, pattern.
extern std::array<const char*, 5> ColourModeLabels;
// Vertical text alignment: top, centre, bottom.
extern std::array<const char*, 3> ValignLabels;
// List bullets: filled circle, open circle, filled square, open square, none.
extern std::array<const char*, 5> BulletLabels;
// Horizontal text alignment: left, right, centre.
extern std::array<const char*, 3> AlignLabels;
// Quotation marks: English, German, French.
extern std::array<const char*, 3> QuoteLabels;
// Underline: none, single, double.
extern std::array<const char*, 3> UnderlineLabels;

}  // namespace tivaro
