#pragma once
// The pages of an imported Word document laid out anew from top to bottom. antiword sets each
// line where its own widths put it and starts a page for every section; the import then sets some
// paragraphs anew in other faces and sizes (more lines, taller ones), so that lines would fall
// onto one another or off the page. Here every line of text (the blocks on one baseline that
// stand side by side) follows the one above it at antiword's spacing or, where that is too
// little, just clear of it; a line that does not fit above the page's foot goes to the top of the
// next page; and a new page begins only where the document begins one.

#include <cstdint>
#include <functional>
#include <vector>

#include "io/word_postscript.h"

namespace tivaro {

// Whether the document begins a page between two of its text positions (after, upto]; an empty
// function (the document's breaks not known): the pages begin where antiword began them.
using DocumentPageBreak = std::function<bool(std::int64_t after, std::int64_t upto)>;

// Lays the reading's blocks out down the pages (see above). positions holds, by record number, the
// place in the document's text where each block's text begins (-1 where it is not known); the
// pages antiword ends are joined where page_break tells no break, and a page ends where it tells
// one. Group and page numbers, anchors and offsets follow the new pages; DocPageCount becomes the
// number of pages plus one.
void flow_pages(PsReader& p, const std::vector<std::int64_t>& positions, const DocumentPageBreak& page_break);

// Gives every block the group of its page, the page's first block the anchor's type word, and the
// others their offsets from it.
void set_page_groups(PsReader& p);

}  // namespace tivaro
