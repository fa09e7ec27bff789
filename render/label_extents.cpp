#include "render/label_extents.h"

#include <functional>

namespace tivaro {

namespace {

// Labels at every zoom and in every face seen would pile up without end; past this many the
// store starts over (a page's rulers need a few hundred).
constexpr std::size_t MaxKeptLabels = 4096;

}  // namespace

std::size_t LabelExtents::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = std::hash<std::string>{}(key.text);
    for (const double value : key.matrices) {
        hash = hash * 31 + std::hash<double>{}(value);
    }
    return hash;
}

cairo_text_extents_t LabelExtents::of(cairo_t* cr, const char* text)
{
    cairo_font_face_t* face = cairo_get_font_face(cr);
    if (face != face_.get() || extents_.size() >= MaxKeptLabels) {
        clear();
        face_.reset(cairo_font_face_reference(face));
    }
    cairo_matrix_t font;
    cairo_get_font_matrix(cr, &font);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    Key key{text, {font.xx, font.yx, font.xy, font.yy, font.x0, font.y0, ctm.xx, ctm.yx, ctm.xy, ctm.yy}};
    const auto kept = extents_.find(key);
    if (kept != extents_.end()) {
        return kept->second;
    }
    cairo_text_extents_t measured;
    cairo_text_extents(cr, text, &measured);
    // A context in an error state measures every text as empty: nothing to keep.
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
        extents_.emplace(std::move(key), measured);
    }
    return measured;
}

}  // namespace tivaro
