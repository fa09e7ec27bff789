#include "core/drawing_key.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/text_field.h"
#include "core/working_size.h"

namespace tivaro {

namespace {

// A field added to the record must be added to the key too: this size says the key was written
// for the record as it stands.
static_assert(sizeof(ObjectRecord) == 11632, "a record field was added or changed: add it to append_drawing_key");

template <typename T>
void append_value(std::string& key, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// The text and its length, so that two texts side by side can never read as another pair.
template <std::size_t N>
void append_text(std::string& key, const char (&field)[N])
{
    const std::string_view text = text_of(field);
    append_value(key, text.size());
    key.append(text);
}

void append_picture(std::string& key, const PictureRef& picture)
{
    append_value(key, picture ? picture->serial() : std::uint64_t{0});
}

// The sizes the record is drawn with: those each of its kinds takes by its rule (a rule's output
// stored by the last drawing is no input of the next one, so storing it changes nothing drawn),
// or the stored ones for a record of no kind.
void append_sizes(std::string& key, const ObjectRecord& r)
{
    bool drawn = false;
    for_each_kind(r, [&](ObjectKind kind, const WorkingSize& size) {
        append_value(key, kind);
        append_value(key, size);
        drawn = true;
    });
    if (!drawn) {
        append_value(key, stored_working_size(r));
    }
}

}  // namespace

void append_drawing_key(std::string& key, const ObjectRecord& r)
{
    append_value(key, r.drag_mode);
    append_value(key, r.x);
    append_value(key, r.y);
    append_value(key, r.scale);
    append_value(key, r.page);
    append_value(key, r.angle);
    append_text(key, r.fill_picture);
    append_text(key, r.line_picture);
    append_text(key, r.font_name);
    append_text(key, r.type_word);
    append_text(key, r.text_content);
    append_value(key, r.text_rgb);
    append_value(key, r.fill_rgb);
    append_value(key, r.line_rgb);
    append_value(key, r.gradient_rgb1);
    append_value(key, r.gradient_rgb2);
    append_sizes(key, r);
    append_value(key, r.font_slant);
    append_value(key, r.font_weight);
    append_value(key, r.landscape);
    append_text(key, r.unit);
    append_value(key, r.text_align);
    append_value(key, r.underline);
    append_value(key, r.all_pages);
    append_value(key, r.deleted);
    append_value(key, r.line_width);
    append_value(key, r.dash_style);
    append_value(key, r.start_marker);
    append_value(key, r.end_marker);
    append_value(key, r.corner_radius);
    append_value(key, r.fill_kind);
    append_value(key, r.gradient_angle);
    append_value(key, r.text_alpha);
    append_value(key, r.fill_alpha);
    append_value(key, r.line_alpha);
    append_value(key, r.stop1_alpha);
    append_value(key, r.stop2_alpha);
    append_value(key, r.font_size);
    append_value(key, r.quote_style);
    append_value(key, r.bullet_style);
    append_text(key, r.path);
    append_value(key, r.shape_kind);
    append_value(key, r.text_valign);
    append_value(key, r.locked);
    append_value(key, r.shear_x);
    append_value(key, r.shear_y);
    append_value(key, r.mirror_h);
    append_value(key, r.mirror_v);
    append_value(key, r.stroke_kind);
    append_picture(key, r.fill_pixels);
    append_picture(key, r.line_pixels);
    append_value(key, r.fill_pixels_w);
    append_value(key, r.fill_pixels_h);
    append_value(key, r.line_pixels_w);
    append_value(key, r.line_pixels_h);
    append_value(key, r.fill_repeat);
}

}  // namespace tivaro
