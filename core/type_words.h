#pragma once
// The words in an object's type_word that select how it is drawn and handled. They are always
// tested by substring, never by equality ("3+kasten" is a table cell, "magnetv" a magnet line).
// The program asks an object's kinds (core/object_kind.h), which are read from these words; the
// readers of files write and test the words themselves.

#include <cstring>

#include "core/object_record.h"

namespace tivaro::type_words {

inline constexpr const char* CustomShape = "customshape";
inline constexpr const char* Polyline = "poly";
inline constexpr const char* Circle = "kreis";
inline constexpr const char* Ellipse = "elipse";
inline constexpr const char* Rectangle = "rechteck";
inline constexpr const char* Svg = "SVG";
inline constexpr const char* Line = "line";
inline constexpr const char* Cell = "kasten";
inline constexpr const char* Picture = "bild";
inline constexpr const char* Text = "text";
inline constexpr const char* MagnetV = "magnetv";
inline constexpr const char* MagnetH = "magneth";
inline constexpr const char* Path = "path";
inline constexpr const char* CellAnchor = "+kasten";

}  // namespace tivaro::type_words

namespace tivaro {

// True when word occurs anywhere in the record's type word.
inline bool has_type(const ObjectRecord& record, const char* word)
{
    return std::strstr(record.type_word, word) != nullptr;
}

}  // namespace tivaro
