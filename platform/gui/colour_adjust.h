#pragma once
// The colour adjuster.

#include "platform/gui/object.h"

namespace tivaro::gui {

// Red, green and blue, each a 32-bit value whose top byte is the colour (0xFFFFFFFF is full).
// Attribute Colour (an Rgb); any change notifies.
class ColourAdjust : public Object {
public:
    ColourAdjust();
    ObjectKind kind() const override { return ObjectKind::ColourAdjust; }

    Rgb rgb() const { return as_rgb(get(Attr::Colour)); }
    void set_rgb(Rgb colour, SetMode mode = SetMode::Notify) { set(Attr::Colour, colour, mode); }
    std::uint32_t red() const { return rgb().red; }
    std::uint32_t green() const { return rgb().green; }
    std::uint32_t blue() const { return rgb().blue; }
};

// The 32-bit component for an 8-bit colour value, the byte repeated (0xAB -> 0xABABABAB).
constexpr std::uint32_t component_from_byte(std::uint8_t byte)
{
    return 0x01010101u * byte;
}

}  // namespace tivaro::gui
