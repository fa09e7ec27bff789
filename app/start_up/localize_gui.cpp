#include "app/start_up/localize_gui.h"

#include <array>
#include <cstddef>
#include <span>

#include "app/start_up/catalog.h"
#include "app/start_up/label_arrays.h"
#include "app/start_up/label_numbers.h"
#include "app/windows/menu_tables.h"

namespace tivaro {

namespace {

struct LabelArray {
    std::span<const int> numbers;
    std::span<const char*> labels;
};

// Pairs an array with its numbers, entry for entry.
template <std::size_t N>
LabelArray bind(const std::array<int, N>& numbers, std::array<const char*, N>& labels)
{
    return {numbers, labels};
}

void localize_menu(std::span<MenuEntry> entries)
{
    for (MenuEntry& entry : entries) {
        if (entry.text_number >= 0) {
            entry.label = get_string(entry.text_number);
        }
    }
}

}  // namespace

void localize_gui()
{
    localize_menu(MainMenuItems);
    localize_menu(ContextMenuItems);

    const LabelArray arrays[] = {
        bind(AttributePageNumbers, AttributePageTitles),
        bind(ColourPageNumbers, ColourPageTitles),
        bind(PictureEffectNumbers, PictureEffectLabels),
        bind(ColourModeNumbers, ColourModeLabels),
        bind(ValignNumbers, ValignLabels),
        bind(BulletNumbers, BulletLabels),
        bind(AlignNumbers, AlignLabels),
        bind(QuoteNumbers, QuoteLabels),
        bind(UnderlineNumbers, UnderlineLabels),
    };
    for (const LabelArray& array : arrays) {
        for (std::size_t i = 0; i < array.labels.size(); ++i) {
            array.labels[i] = get_string(array.numbers[i]);
        }
    }
}

}  // namespace tivaro
