/*
 * Reads typed values out of the attribute variant and turns tags into names. Each as_ reader
 * checks the held alternative with std::get_if and returns either the stored value or a neutral
 * one: 0, empty text, empty list, all-zero Rgb or null. Callers therefore need no checks of their
 * own. is_event_attribute picks out the tags that report occurrences.
 */
#include "platform/gui/attribute.h"

namespace tivaro::gui {

// A value holding text, a list, a colour or an object reads as 0, and no conversion is tried, so
// the text "5" also gives 0.
std::int64_t as_int(const Value& value)
{
    const auto* v = std::get_if<std::int64_t>(&value);
    return v ? *v : 0;
}

const std::string& as_text(const Value& value)
{
    // A function-local static outlives the call, so the returned reference stays valid where a
    // temporary would dangle; a reference to a held string lasts only as long as that value keeps
    // its string.
    static const std::string empty;
    const auto* v = std::get_if<std::string>(&value);
    return v ? *v : empty;
}

const std::vector<std::string>& as_list(const Value& value)
{
    static const std::vector<std::string> empty;
    const auto* v = std::get_if<std::vector<std::string>>(&value);
    return v ? *v : empty;
}

Rgb as_rgb(const Value& value)
{
    const auto* v = std::get_if<Rgb>(&value);
    return v ? *v : Rgb{};
}

Object* as_object(const Value& value)
{
    const auto* v = std::get_if<Object*>(&value);
    return v ? *v : nullptr;
}

bool is_event_attribute(Attr attr)
{
    // These are the five tags the header marks as events; every other tag, RowSelection included,
    // counts as state.
    switch (attr) {
    case Attr::ContextMenuTrigger:
    case Attr::Acknowledge:
    case Attr::DoubleClick:
    case Attr::CloseRequest:
    case Attr::DroppedFiles: return true;
    default: return false;
    }
}

const char* attribute_name(Attr attr)
{
    switch (attr) {
        // The uses of the macro are a list, not statements to wrap.
        // clang-format off
#define TIVARO_ATTR_NAME(name) \
    case Attr::name:           \
        return #name;
        // #name stringises the tag, so each case returns the enumerator's own spelling, e.g.
        // Attr::MaxLength gives "MaxLength"; a new tag needs its own use in this list.
        TIVARO_ATTR_NAME(Disabled) TIVARO_ATTR_NAME(Visible) TIVARO_ATTR_NAME(FixWidth)
        TIVARO_ATTR_NAME(FixHeight) TIVARO_ATTR_NAME(FixWidthText) TIVARO_ATTR_NAME(ShortHelp)
        TIVARO_ATTR_NAME(Frame) TIVARO_ATTR_NAME(FrameTitle) TIVARO_ATTR_NAME(CycleChain)
        TIVARO_ATTR_NAME(PersistId) TIVARO_ATTR_NAME(Pressed) TIVARO_ATTR_NAME(Selected)
        TIVARO_ATTR_NAME(ContextMenuTrigger) TIVARO_ATTR_NAME(DoubleBuffer)
        TIVARO_ATTR_NAME(HoverHighlight) TIVARO_ATTR_NAME(Contents) TIVARO_ATTR_NAME(MaxLength)
        TIVARO_ATTR_NAME(Accept) TIVARO_ATTR_NAME(Align) TIVARO_ATTR_NAME(AdvanceOnReturn)
        TIVARO_ATTR_NAME(Acknowledge) TIVARO_ATTR_NAME(MultiLine) TIVARO_ATTR_NAME(Min)
        TIVARO_ATTR_NAME(Max) TIVARO_ATTR_NAME(NumericValue) TIVARO_ATTR_NAME(Horizontal)
        TIVARO_ATTR_NAME(HideValue) TIVARO_ATTR_NAME(Entries) TIVARO_ATTR_NAME(Active)
        TIVARO_ATTR_NAME(InfoText) TIVARO_ATTR_NAME(RowSelection) TIVARO_ATTR_NAME(DoubleClick)
        TIVARO_ATTR_NAME(ListInput) TIVARO_ATTR_NAME(ColumnFormat) TIVARO_ATTR_NAME(Colour)
        TIVARO_ATTR_NAME(PopupOpen) TIVARO_ATTR_NAME(Columns) TIVARO_ATTR_NAME(Virtual)
        TIVARO_ATTR_NAME(UseWindowBorder) TIVARO_ATTR_NAME(Title) TIVARO_ATTR_NAME(Open)
        TIVARO_ATTR_NAME(CloseRequest) TIVARO_ATTR_NAME(WindowId) TIVARO_ATTR_NAME(Left)
        TIVARO_ATTR_NAME(Top) TIVARO_ATTR_NAME(Width) TIVARO_ATTR_NAME(Height)
        TIVARO_ATTR_NAME(DragBar) TIVARO_ATTR_NAME(CloseGadget) TIVARO_ATTR_NAME(DepthGadget)
        TIVARO_ATTR_NAME(SizeGadget) TIVARO_ATTR_NAME(BorderRight) TIVARO_ATTR_NAME(BorderBottom)
        TIVARO_ATTR_NAME(AppWindow) TIVARO_ATTR_NAME(DroppedFiles) TIVARO_ATTR_NAME(DefaultObject)
        TIVARO_ATTR_NAME(Pointer) TIVARO_ATTR_NAME(ActiveObject) TIVARO_ATTR_NAME(Owner) TIVARO_ATTR_NAME(CommandKey) TIVARO_ATTR_NAME(CheckItem)
        TIVARO_ATTR_NAME(Checked) TIVARO_ATTR_NAME(Version) TIVARO_ATTR_NAME(Copyright)
        TIVARO_ATTR_NAME(Author) TIVARO_ATTR_NAME(Description) TIVARO_ATTR_NAME(BaseName)
#undef TIVARO_ATTR_NAME
        // clang-format on
    }
    // Reached for a value with no case, such as a number cast into Attr.
    return "?";
}

}  // namespace tivaro::gui
