#include "core/object_kind.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/cell_group.h"
#include "core/text_field.h"
#include "core/type_words.h"

namespace tivaro {

namespace {

// The word of each kind, in the order of the kinds.
constexpr std::array<const char*, ObjectKindCount> KindWords = {
    type_words::CustomShape, type_words::Polyline, type_words::Circle, type_words::Ellipse,    type_words::Rectangle,
    type_words::Svg,         type_words::Line,     type_words::Cell,   type_words::Picture,    type_words::Text,
    type_words::MagnetV,     type_words::MagnetH,  type_words::Path,   type_words::CellAnchor,
};

// The kinds of the type words read last, each kept in the slot its word hashes to. Reading the
// kinds takes a search for every kind's word, and a page asks for the kinds of each of its records
// many times a frame, of a handful of different words.
class KnownWords {
public:
    ObjectKinds kinds_of_word(std::string_view word)
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : word) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        Slot& slot = slots_[hash % slots_.size()];
        if (slot.size != word.size() || std::memcmp(slot.word.data(), word.data(), word.size()) != 0) {
            slot.word = {};
            std::memcpy(slot.word.data(), word.data(), word.size());
            slot.size = word.size();
            slot.kinds = kinds_of(slot.word.data());
        }
        return slot.kinds;
    }

private:
    struct Slot {
        std::array<char, TypeWordSize + 1> word{};  // ends in a zero whatever the record holds
        std::size_t size = TypeWordSize + 1;        // no word is this long: the slot is empty
        ObjectKinds kinds;
    };
    std::array<Slot, 64> slots_{};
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
    thread_local KnownWords known;
    return known.kinds_of_word(text_of(record.type_word));
}

ObjectType object_type(const ObjectRecord& record)
{
    return {kinds_of(record), cell_group(record), is_anchor_cell(record)};
}

}  // namespace tivaro
