#pragma once
// The look the Word file itself gives the text antiword reads. antiword's PostScript loses some of
// it: every table row is set in one fixed-width font without bold, list marks are left out, and a
// face it does not know is set in another. Each block is found in the document's own text (see
// word_story.h) by its words, and takes the weight, slant, size, colour, underline and face the
// file gives its first character; list items take the mark the document shows before them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/word_postscript.h"
#include "io/word_story.h"

namespace tivaro {

// Where each block's text begins in the story, by record number (-1 where its words are not
// found); the blocks are looked for in record order, each after the last one found.
std::vector<std::int64_t> story_positions(const PsReader& p, const WordStory& story);

// The family a font of the document is drawn in; empty when it has none.
using FamilyOfFont = std::function<std::string(std::string_view font)>;

// Gives each block found in the story the look of its first character. The lines of a paragraph
// in which a block changed its width (weight, slant, size, face) are marked as measured with
// other widths, so that the paragraph is broken anew (see word_rewrap.h).
void apply_story_looks(PsReader& p, const WordStory& story, const std::vector<std::int64_t>& positions,
                       const FamilyOfFont& family_of);

// Sets the mark of each list item the story numbers or bullets ("1.", "a)", "•", "–") before the
// first line of the item, hanging left of it, unless antiword wrote it there already. Each mark is
// a block of the line's page, made after the reading's blocks while the table has records left;
// returns how many marks found no record.
int set_story_labels(PsReader& p, const WordStory& story, const std::vector<std::int64_t>& positions);

// Sets the document's header above and its footer below the text of every page of the reading
// (its page numbers and page count in place of their fields), in the face of the page's first
// block; returns how many found no record. The page groups are made anew (see word_flow.h).
int set_story_headers(PsReader& p, const WordStory& story);

}  // namespace tivaro
