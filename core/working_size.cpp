#include "core/working_size.h"

#include <cmath>

namespace tivaro {

namespace {

// A picture's box follows its pixels.
void picture_rule(const ObjectRecord& r, WorkingSize& size)
{
    size.width = working_size(r.fill_pixels_w, 10.0f, r.scale);
    size.height = working_size(r.fill_pixels_h, 10.0f, r.scale);
}

// A magnet line's size: value / scale, or value itself for a scale of 0 or one that is not
// finite, so that no infinity is ever stored in the record.
float per_scale(double value, float scale)
{
    if (scale == 0.0f || !std::isfinite(scale)) {
        return static_cast<float>(value);
    }
    return static_cast<float>(value / scale);
}

// A magnet line that was never placed (the pointer has not fixed it yet) is not drawn.
bool is_placed(const ObjectRecord& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y);
}

}  // namespace

float working_size(float value, float minimum, float scale)
{
    if (value >= 1.0f || std::isnan(value)) {
        return value;
    }
    if (scale == 0.0f || !std::isfinite(scale)) {
        return minimum;
    }
    return minimum / scale;
}

WorkingSize stored_working_size(const ObjectRecord& record)
{
    return {record.width, record.height, record.extent_x, record.extent_y};
}

void apply_kind_rule(ObjectKind kind, const ObjectRecord& r, WorkingSize& size)
{
    switch (kind) {
    case ObjectKind::CustomShape:
        // A custom shape is sized by its width and height; its extents follow them.
        size.extent_x = size.width;
        size.extent_y = size.height;
        break;
    case ObjectKind::Circle:
    case ObjectKind::Rectangle:
        size.width = working_size(size.extent_x, 10.0f, r.scale);
        size.height = working_size(size.extent_y, 10.0f, r.scale);
        break;
    case ObjectKind::Ellipse:
        size.width = working_size(size.extent_x, 10.0f, r.scale);
        size.height = working_size(size.extent_y, 10.0f, r.scale);
        // An ellipse is at least one point high; the height above was taken before.
        if (size.extent_y < 1.0f) {
            size.extent_y = 1.0f;
        }
        break;
    case ObjectKind::Svg:
    case ObjectKind::Picture: picture_rule(r, size); break;
    case ObjectKind::Line:
        size.width = working_size(size.extent_x, 20.0f, r.scale);
        size.height = working_size(size.extent_y, 20.0f, r.scale);
        break;
    case ObjectKind::Text:
        // The working sizes of a text object include its scale.
        size.width = working_size(size.extent_x * r.scale, 10.0f, r.scale);
        size.height = working_size(size.extent_y * r.scale, 10.0f, r.scale);
        break;
    case ObjectKind::Polyline:
    case ObjectKind::Cell:
    case ObjectKind::MagnetV:  // a placed magnet line's size follows the page, below
    case ObjectKind::MagnetH:
    case ObjectKind::Path:
    case ObjectKind::CellAnchor: break;
    }
}

WorkingSize kinds_working_size(const ObjectRecord& record)
{
    WorkingSize last = stored_working_size(record);
    for_each_kind(record, [&last](ObjectKind, const WorkingSize& size) { last = size; });
    return last;
}

WorkingSize working_size_of(const ObjectRecord& record, double page_width, double page_height)
{
    WorkingSize size = kinds_working_size(record);
    if (is_placed(record)) {
        const ObjectKinds kinds = kinds_of(record);
        if (kinds.has(ObjectKind::MagnetV)) {
            size.width = per_scale(10.0, record.scale);
            size.height = per_scale(page_height, record.scale);
        }
        if (kinds.has(ObjectKind::MagnetH)) {
            size.width = per_scale(page_width, record.scale);
            size.height = per_scale(10.0, record.scale);
        }
    }
    return size;
}

void store_working_size(ObjectRecord& record, double page_width, double page_height)
{
    const WorkingSize size = working_size_of(record, page_width, page_height);
    record.width = size.width;
    record.height = size.height;
    record.extent_x = size.extent_x;
    record.extent_y = size.extent_y;
}

}  // namespace tivaro
