#pragma once
// The bullets of a Word document's lists. antiword writes list items without their bullets in its
// PostScript and its text (a bullet of the Symbol or Wingdings fonts is a private-use character it
// has no glyph for), but its DocBook output tells which paragraphs begin an item of a bulleted
// list. The import sets a bullet before the first line of each such item, hanging in the room
// left of the line as a list's bullet does, so that the line itself stays where antiword set it.

#include <string>
#include <string_view>
#include <vector>

#include "io/word_postscript.h"

namespace tivaro {

// The text of the first paragraph of each item of the bulleted lists ("itemizedlist") of antiword's
// DocBook output ("-x db"), in document order; inline markup is left out.
std::vector<std::string> bulleted_items(std::string_view docbook);

// How far left of its line's first run a bullet stands, in points: the indent a list gives its
// text beyond its bullet in LibreOffice Writer and Word (a quarter of an inch).
inline constexpr double BulletHang = 18.0;

// Sets a bullet ("•", in the look of the line's first run but neither bold, slanted nor
// underlined) BulletHang points left of the first line of each item, finding the items' lines in
// the reading's lines in order by their first words. Each bullet is a block of the line's page
// group, made after the reading's blocks while the table has records left; returns how many
// bullets found no record.
int set_list_bullets(PsReader& p, const std::vector<std::string>& items);

}  // namespace tivaro
