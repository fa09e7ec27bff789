#include "core/cell_group.h"

#include <climits>
#include <string>

#include "core/object_kind.h"
#include "core/text_field.h"
#include "core/type_words.h"

namespace tivaro {

namespace {

// The group number at the start of the type word and where its digits end; 0 without digits
// or when the number does not fit a group number.
int leading_number(const ObjectRecord& record, std::size_t& end)
{
    const std::string_view word = text_of(record.type_word);
    long long number = 0;
    end = 0;
    while (end < word.size() && word[end] >= '0' && word[end] <= '9') {
        number = number * 10 + (word[end] - '0');
        if (number > INT_MAX) {
            return 0;
        }
        ++end;
    }
    return static_cast<int>(number);
}

}  // namespace

int cell_group(const ObjectRecord& record)
{
    if (!kinds_of(record).has(ObjectKind::Cell)) {
        return 0;
    }
    std::size_t end = 0;
    return leading_number(record, end);
}

bool is_anchor_cell(const ObjectRecord& record)
{
    if (!kinds_of(record).has(ObjectKind::Cell)) {
        return false;
    }
    std::size_t end = 0;
    return leading_number(record, end) > 0 && record.type_word[end] == '+';
}

void set_cell_type_word(ObjectRecord& record, int group, bool anchor)
{
    const std::string word = std::to_string(group) + (anchor ? "+" : "") + type_words::Cell;
    set_text(record.type_word, word, TextFit::Cut);
}

CellBox cell_box(const ObjectRecord& record)
{
    return cell_box(record, stored_working_size(record));
}

CellBox cell_box(const ObjectRecord& record, const WorkingSize& size)
{
    const double em = record.font_size;
    return {em * size.width, em * size.height};
}

}  // namespace tivaro
