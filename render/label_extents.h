#pragma once
// The measured extents of short labels (the ruler numbers), kept from one drawing to the next so
// that a redraw does not measure the same text again: measuring sets the text in glyphs of its
// font, which a drag pays on every step. The page image keeps one; the file output measures as it
// draws.

#include <cairo.h>

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "render/text_layout.h"

namespace tivaro {

class LabelExtents {
public:
    // The extents cairo_text_extents gives for text on cr as it stands: kept ones while the text,
    // the font face, the font matrix and the linear part of the transformation are the same.
    cairo_text_extents_t of(cairo_t* cr, const char* text);

    std::size_t size() const { return extents_.size(); }
    void clear()
    {
        extents_.clear();
        face_.reset();
    }

private:
    struct Key {
        std::string text;
        // The font matrix, then the linear part of the transformation; a translation moves
        // where the text lands, not its extents.
        std::array<double, 10> matrices{};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    // The face every kept extents was measured in; held, so that no other face can take its
    // address while it is kept.
    FontFaceHolder face_;
    std::unordered_map<Key, cairo_text_extents_t, KeyHash> extents_;
};

}  // namespace tivaro
