#include "core/object_kind.h"

#include <cstring>

#include "core/cell_group.h"
#include "core/type_words.h"

namespace tivaro {

namespace {

// The word of each kind, in the order of the kinds.
constexpr std::array<const char*, ObjectKindCount> KindWords = {
    type_words::CustomShape, type_words::Polyline, type_words::Circle, type_words::Ellipse,    type_words::Rectangle,
    type_words::Svg,         type_words::Line,     type_words::Cell,   type_words::Picture,    type_words::Text,
    type_words::MagnetV,     type_words::MagnetH,  type_words::Path,   type_words::CellAnchor,
};

}  // namespace

const char* word_of(ObjectKind kind)
{
    return KindWords[static_cast<std::size_t>(kind)];
}

ObjectKinds kinds_of(const char* type_word)
{
    ObjectKinds kinds;
    for (int i = 0; i < ObjectKindCount; ++i) {
        if (std::strstr(type_word, KindWords[static_cast<std::size_t>(i)]) != nullptr) {
            kinds.add(static_cast<ObjectKind>(i));
        }
    }
    return kinds;
}

ObjectKinds kinds_of(const ObjectRecord& record)
{
    return kinds_of(record.type_word);
}

ObjectType object_type(const ObjectRecord& record)
{
    return {kinds_of(record), cell_group(record), is_anchor_cell(record)};
}

}  // namespace tivaro
