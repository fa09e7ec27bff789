/*
 * Rewrites every menu label that names a text, and every entry of the nine label arrays, with
 * get_string's current text. Calling it again after another catalog opens rewrites them all.
 */
#include "app/start_up/localize_gui.h"

#include <array>
#include <cstddef>
#include <span>

#include "app/start_up/catalog.h"
#include "app/start_up/label_arrays.h"
#include "app/start_up/label_texts.h"
#include "app/windows/menu_tables.h"

namespace tivaro {

namespace {

// Views of one TextId table and its label array. bind gives both views the same N, so index i is
// in range in each.
struct LabelArray {
    std::span<const TextId> texts;
    std::span<const char*> labels;
};

// Pairs an array with its texts, entry for entry.
template <std::size_t N>
LabelArray bind(const std::array<TextId, N>& texts, std::array<const char*, N>& labels)
{
    return {texts, labels};
}

void localize_menu(std::span<MenuEntry> entries)
{
    for (MenuEntry& entry : entries) {
        // An entry with no text keeps its label as it stands.
        if (entry.text) {
            entry.label = get_string(*entry.text);
        }
    }
}

}  // namespace

void localize_gui()
{
    localize_menu(MainMenuItems);
    localize_menu(ContextMenuItems);

    const LabelArray arrays[] = {
        bind(AttributePageTexts, AttributePageTitles),
        bind(ColourPageTexts, ColourPageTitles),
        bind(PictureEffectTexts, PictureEffectLabels),
        bind(ColourModeTexts, ColourModeLabels),
        bind(ValignTexts, ValignLabels),
        bind(BulletTexts, BulletLabels),
        bind(AlignTexts, AlignLabels),
        bind(QuoteTexts, QuoteLabels),
        bind(UnderlineTexts, UnderlineLabels),
    };
    for (const LabelArray& array : arrays) {
        for (std::size_t i = 0; i < array.labels.size(); ++i) {
            array.labels[i] = get_string(array.texts[i]);
        }
    }
}

}  // namespace tivaro
