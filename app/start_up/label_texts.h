/*
 * Lists, for each label array, the TextIds of its entries in the order the window shows them, and
 * turns such a list into its built-in texts. label_arrays.cpp starts from those texts, and
 * localize_gui then overwrites them with get_string's texts, entry for entry.
 */
#pragma once
// The catalog texts of the localised register titles and cycle entries, entry by entry, and
// the built-in texts they start with.

#include <array>
#include <cstddef>

#include "app/start_up/builtin_strings.h"
#include "app/start_up/text_ids.h"

namespace tivaro {

// Index i is page i of the attribute window, so the order here is the order of the register pages.
inline constexpr std::array<TextId, 5> AttributePageTexts = {TextId::RegisterInfo, TextId::RegisterTransformation,
                                                             TextId::RegisterLinestyle,
                                                             TextId::RegisterColourAssignment, TextId::RegisterMatrix};
inline constexpr std::array<TextId, 3> ColourPageTexts = {TextId::RegisterFilling, TextId::RegisterLine,
                                                          TextId::RegisterFont};
inline constexpr std::array<TextId, 3> PictureEffectTexts = {TextId::EffectBrighten, TextId::EffectDarken,
                                                             TextId::EffectNegative};
// The pattern mode (entry 4) comes after the gradients although its text is numbered first.
inline constexpr std::array<TextId, 5> ColourModeTexts = {TextId::ColourModeNone, TextId::ColourModeSingle,
                                                          TextId::ColourModeLinearGradient,
                                                          TextId::ColourModeRadialGradient, TextId::ColourModePattern};
inline constexpr std::array<TextId, 3> ValignTexts = {TextId::ValignTop, TextId::ValignCenter, TextId::ValignBottom};
// The no-bullet entry is last, at index 4, after the four drawn bullets.
inline constexpr std::array<TextId, 5> BulletTexts = {TextId::BulletFilledCircle, TextId::BulletOpenCircle,
                                                      TextId::BulletFilledSquare, TextId::BulletOpenSquare,
                                                      TextId::BulletNone};
// Entry 1 is right and entry 2 is centre; anything that indexes AlignLabels must follow this
// order.
inline constexpr std::array<TextId, 3> AlignTexts = {TextId::AlignLeft, TextId::AlignRight, TextId::AlignCenter};
inline constexpr std::array<TextId, 3> QuoteTexts = {TextId::QuoteEnglish, TextId::QuoteGerman, TextId::QuoteFrench};
inline constexpr std::array<TextId, 3> UnderlineTexts = {TextId::UnderlineNone, TextId::UnderlineSingle,
                                                         TextId::UnderlineDouble};

// Entry i of the result is builtin_string(texts[i]). N comes from the table, so the result always
// has exactly one label per text.
template <std::size_t N>
constexpr std::array<const char*, N> builtin_labels(const std::array<TextId, N>& texts)
{
    std::array<const char*, N> labels{};
    for (std::size_t i = 0; i < N; ++i) {
        labels[i] = builtin_string(texts[i]);
    }
    return labels;
}

}  // namespace tivaro
