#include "app/start_up/label_arrays.h"

#include "app/start_up/builtin_strings.h"
#include "app/start_up/label_numbers.h"

namespace tivaro {

std::array<const char*, 5> AttributePageTitles = builtin_labels(AttributePageNumbers);
std::array<const char*, 3> ColourPageTitles = builtin_labels(ColourPageNumbers);
std::array<const char*, 3> PictureEffectLabels = builtin_labels(PictureEffectNumbers);
std::array<const char*, 5> ColourModeLabels = builtin_labels(ColourModeNumbers);
std::array<const char*, 3> ValignLabels = builtin_labels(ValignNumbers);
std::array<const char*, 5> BulletLabels = builtin_labels(BulletNumbers);
std::array<const char*, 3> AlignLabels = builtin_labels(AlignNumbers);
std::array<const char*, 3> QuoteLabels = builtin_labels(QuoteNumbers);
std::array<const char*, 3> UnderlineLabels = builtin_labels(UnderlineNumbers);

}  // namespace tivaro
