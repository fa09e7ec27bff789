/*
 * Defines the label arrays, each holding the built-in texts of its TextId table, so the GUI has
 * labels even without localize_gui. Each array's size must equal its table's, or the
 * initialisation does not compile.
 */
#include "app/start_up/label_arrays.h"

#include "app/start_up/label_texts.h"

namespace tivaro {

std::array<const char*, 5> AttributePageTitles = builtin_labels(AttributePageTexts);
std::array<const char*, 3> ColourPageTitles = builtin_labels(ColourPageTexts);
std::array<const char*, 3> PictureEffectLabels = builtin_labels(PictureEffectTexts);
std::array<const char*, 5> ColourModeLabels = builtin_labels(ColourModeTexts);
std::array<const char*, 3> ValignLabels = builtin_labels(ValignTexts);
std::array<const char*, 5> BulletLabels = builtin_labels(BulletTexts);
std::array<const char*, 3> AlignLabels = builtin_labels(AlignTexts);
std::array<const char*, 3> QuoteLabels = builtin_labels(QuoteTexts);
std::array<const char*, 3> UnderlineLabels = builtin_labels(UnderlineTexts);

}  // namespace tivaro
