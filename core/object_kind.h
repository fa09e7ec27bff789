#pragma once
// What an object is. The record keeps its type word, which the files hold as it stands; the kinds
// are read from it here, once, and everything that draws, edits or lists an object asks them.
// A word is every kind whose word it contains: "SVGbild" is an SVG picture and a picture,
// "polyline" a polyline and a line, "3+kasten" a table cell and the anchor of its group. The
// table group is a number of its own, not a part of the word.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/object_record.h"

namespace tivaro {

enum class ObjectKind : std::uint8_t {
    // The kinds that are drawn, in the order in which one record's kinds are drawn.
    CustomShape,
    Polyline,
    Circle,
    Ellipse,
    Rectangle,
    Svg,
    Line,
    Cell,  // a table cell or a text block of a Word page
    Picture,
    Text,
    // Not drawn by a kind routine of their own.
    MagnetV,     // a vertical magnet line
    MagnetH,     // a horizontal magnet line
    Path,        // a point list kept in the document, never drawn
    CellAnchor,  // the "+kasten" that marks the anchor cell of a group
};

inline constexpr int ObjectKindCount = static_cast<int>(ObjectKind::CellAnchor) + 1;

// A set of kinds: all that one type word names.
class ObjectKinds {
public:
    constexpr ObjectKinds() = default;
    constexpr ObjectKinds(std::initializer_list<ObjectKind> kinds)
    {
        for (ObjectKind kind : kinds) {
            add(kind);
        }
    }

    constexpr void add(ObjectKind kind) { bits_ |= bit(kind); }
    [[nodiscard]] constexpr bool has(ObjectKind kind) const { return (bits_ & bit(kind)) != 0; }
    [[nodiscard]] constexpr bool has_any(ObjectKinds kinds) const { return (bits_ & kinds.bits_) != 0; }
    [[nodiscard]] constexpr bool empty() const { return bits_ == 0; }

    friend constexpr bool operator==(ObjectKinds, ObjectKinds) = default;

private:
    static constexpr std::uint16_t bit(ObjectKind kind)
    {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(kind));
    }

    std::uint16_t bits_ = 0;
};

// The kinds that have a drawing routine, in drawing order.
inline constexpr std::array<ObjectKind, 10> KindsInDrawingOrder = {
    ObjectKind::CustomShape, ObjectKind::Polyline, ObjectKind::Circle, ObjectKind::Ellipse, ObjectKind::Rectangle,
    ObjectKind::Svg,         ObjectKind::Line,     ObjectKind::Cell,   ObjectKind::Picture, ObjectKind::Text,
};

// The word whose presence in a type word makes the kind.
const char* word_of(ObjectKind kind);

// Every kind whose word the type word contains.
ObjectKinds kinds_of(const char* type_word);
ObjectKinds kinds_of(const ObjectRecord& record);

// What a record is: its kinds and, for a cell, its group. The group is the decimal number the
// type word begins with (0 for every record that is not a cell); the anchor is the cell that
// carries its whole group along ("%d+kasten" with a group number of 1 or more).
struct ObjectType {
    ObjectKinds kinds;
    int cell_group = 0;
    bool anchor = false;
};
ObjectType object_type(const ObjectRecord& record);

}  // namespace tivaro
