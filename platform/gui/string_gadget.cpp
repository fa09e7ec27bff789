/*
 * Holds a one-line text whose length is capped by MaxLength. normalise cuts Contents and
 * Acknowledge values to MaxLength - 1 UTF-8 characters before they are stored. after_change cuts
 * the existing contents again when MaxLength changes. Integer reads and writes go through
 * Contents, so they obey the same cap.
 */
#include "platform/gui/string_gadget.h"

#include <charconv>

namespace tivaro::gui {

namespace {

bool is_continuation(unsigned char c)
{
    // UTF-8 continuation bytes have the pattern 10xxxxxx and never start a character.
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string cut_to_characters(std::string_view text, std::size_t max_characters)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_continuation(static_cast<unsigned char>(text[i])))
            continue;
        // Reached at the lead byte of character max_characters + 1, so the cut falls on a
        // boundary: "héllo" with max 2 stops at the first "l" and returns "hé".
        if (characters == max_characters)
            return std::string(text.substr(0, i));
        ++characters;
    }
    return std::string(text);
}

StringGadget::StringGadget(std::string contents, int max_length)
{
    // MaxLength goes in first because normalise reads it to cut the starting contents.
    init(Attr::MaxLength, max_length);
    init(Attr::Contents, normalise(Attr::Contents, std::move(contents)));
    init(Attr::Align, static_cast<std::int64_t>(TextAlign::Left));
    init(Attr::Frame, static_cast<std::int64_t>(FrameKind::String));
}

Value StringGadget::normalise(Attr attr, Value value) const
{
    if (attr == Attr::Contents || attr == Attr::Acknowledge) {
        const auto max = get_int(Attr::MaxLength);
        // A MaxLength of 0 or less leaves the text uncut, and 1 leaves room for no characters.
        if (max > 0)
            return cut_to_characters(as_text(value), static_cast<std::size_t>(max - 1));
    }
    return value;
}

void StringGadget::after_change(Attr attr, Origin origin)
{
    // A smaller room cuts what is there already.
    if (attr == Attr::MaxLength) {
        // The cut text is set with the same quiet or notifying mode as the MaxLength change that
        // caused it.
        Value cut = normalise(Attr::Contents, contents());
        set(Attr::Contents, std::move(cut), origin == Origin::ProgramQuiet ? SetMode::Quiet : SetMode::Notify);
    }
}

std::optional<long> StringGadget::integer() const
{
    const std::string& text = contents();
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::nullopt;
    // One plus sign is skipped because from_chars takes a minus sign but not a plus. Reading stops
    // at the first non-digit, so "12.5" gives 12.
    if (text[start] == '+')
        ++start;
    long value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // Fails when no digit follows, or when the number is outside the range of long.
    if (error != std::errc() || end == first)
        return std::nullopt;
    return value;
}

void StringGadget::set_integer(long value, SetMode mode)
{
    set_contents(std::to_string(value), mode);
}

bool StringGadget::accepts(std::string_view character) const
{
    const std::string& allowed = accepted();
    // An empty Accept string lets every character through; otherwise the character must occur in
    // it.
    return allowed.empty() || allowed.find(character) != std::string::npos;
}

}  // namespace tivaro::gui
