#include "core/drawing_key.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "core/text_field.h"
#include "core/working_size.h"

namespace tivaro {

namespace {

// A field added to the record must be added to the key too: this size says the key was written
// for the record as it stands.
static_assert(sizeof(ObjectRecord) == 11632, "a record field was added or changed: add it to append_drawing_key");

// The key's bytes gathered in one buffer and appended at once: a page keys every record of
// itself for every frame, and a string append for each of sixty fields costs more than the rest.
// The fixed-size fields come first, the texts (each after its length, so that two texts side by
// side can never read as another pair) after them.
class KeyWriter {
public:
    void append_to(std::string& key) const
    {
        key.append(fixed_.data(), size_);
        for (const std::string_view text : texts_) {
            key.append(text);
        }
    }

    template <typename T>
    void value(const T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(fixed_.data() + size_, &v, sizeof(T));
        size_ += sizeof(T);
    }

    template <std::size_t N>
    void text(const char (&field)[N])
    {
        const std::string_view t = text_of(field);
        value(t.size());
        texts_[text_count_++] = t;
    }

    void picture(const PictureRef& p) { value(p ? p->serial() : std::uint64_t{0}); }

private:
    // Room for every fixed field and a size for each of the ten drawn kinds, with plenty to spare.
    std::array<char, 1024> fixed_{};
    std::size_t size_ = 0;
    std::array<std::string_view, 7> texts_{};
    std::size_t text_count_ = 0;
};

// The sizes the record is drawn with: those each of its kinds takes by its rule (a rule's output
// stored by the last drawing is no input of the next one, so storing it changes nothing drawn),
// or the stored ones for a record of no kind.
void put_sizes(KeyWriter& key, const ObjectRecord& r)
{
    bool drawn = false;
    for_each_kind(r, [&](ObjectKind kind, const WorkingSize& size) {
        key.value(kind);
        key.value(size);
        drawn = true;
    });
    if (!drawn) {
        key.value(stored_working_size(r));
    }
}

}  // namespace

void append_drawing_key(std::string& bytes, const ObjectRecord& r)
{
    KeyWriter key;
    key.value(r.drag_mode);
    key.value(r.scale);
    key.value(r.page);
    key.value(r.angle);
    key.text(r.fill_picture);
    key.text(r.line_picture);
    key.text(r.font_name);
    key.text(r.type_word);
    key.text(r.text_content);
    key.value(r.text_rgb);
    key.value(r.fill_rgb);
    key.value(r.line_rgb);
    key.value(r.gradient_rgb1);
    key.value(r.gradient_rgb2);
    put_sizes(key, r);
    key.value(r.font_slant);
    key.value(r.font_weight);
    key.value(r.landscape);
    key.text(r.unit);
    key.value(r.text_align);
    key.value(r.underline);
    key.value(r.all_pages);
    key.value(r.deleted);
    key.value(r.line_width);
    key.value(r.dash_style);
    key.value(r.start_marker);
    key.value(r.end_marker);
    key.value(r.corner_radius);
    key.value(r.fill_kind);
    key.value(r.gradient_angle);
    key.value(r.text_alpha);
    key.value(r.fill_alpha);
    key.value(r.line_alpha);
    key.value(r.stop1_alpha);
    key.value(r.stop2_alpha);
    key.value(r.font_size);
    key.value(r.quote_style);
    key.value(r.bullet_style);
    key.text(r.path);
    key.value(r.shape_kind);
    key.value(r.text_valign);
    key.value(r.locked);
    key.value(r.shear_x);
    key.value(r.shear_y);
    key.value(r.mirror_h);
    key.value(r.mirror_v);
    key.value(r.stroke_kind);
    key.picture(r.fill_pixels);
    key.picture(r.line_pixels);
    key.value(r.fill_pixels_w);
    key.value(r.fill_pixels_h);
    key.value(r.line_pixels_w);
    key.value(r.line_pixels_h);
    key.value(r.fill_repeat);
    key.append_to(bytes);
}

}  // namespace tivaro
