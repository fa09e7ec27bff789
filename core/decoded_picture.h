#pragma once
// A decoded picture, shared by every record that shows it: its pixels and size and, where a file
// output may put the picture file itself in place of the pixels, that file's bytes. It never
// changes once made; records hold it through a PictureRef, and the last one to let go frees it.
// What the drawing keeps of it (its cairo surfaces, made by render/) lives as long as it does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tivaro {

// ARGB32 pixels (cairo's native-endian, premultiplied form), rows exactly width x 4 bytes, top
// row first.
using PixelBuffer = std::vector<std::uint32_t>;

// How a picture file is encoded, as far as the file outputs can embed it.
enum class PictureEncoding { None, Jpeg, Png };

// The picture effects of the attribute panel. Brighten adds value to each colour component,
// Darken subtracts it, both clamped to 0..255; Negative inverts the colour components (value
// unused).
enum class PictureEffect { Brighten = 0, Darken = 1, Negative = 2 };

// A picture effect and its strength, as the attribute panel chooses them.
struct EffectChoice {
    PictureEffect effect = PictureEffect::Brighten;
    int value = 0;
};

// The SVG drawing a picture was rasterised from, for the file outputs to rasterise again at
// their own resolution: the file and its bytes as they were read, how the picture's pixels cover
// the drawing, and the effect the picture was given.
struct SvgDrawing {
    std::string path;
    std::string bytes;
    // True when the drawing was stretched over the picture's pixels exactly (rasterised at a
    // width and height of its own proportions); false when it was rasterised at `zoom` pixels a
    // pixel of the drawing from its top-left corner, the picture ending at the next whole pixel.
    bool fills_pixels = true;
    double zoom = 0.75;
    EffectChoice effect;
};

// The file a picture was decoded from, as the file outputs can use it. bytes holds the file when
// encoding says it is the picture exactly as shown (a JPEG or PNG drawn as the file stores it);
// identity is the same for every picture decoded from the same bytes with the same effect, and
// empty for pictures made otherwise.
struct PictureSource {
    PictureEncoding encoding = PictureEncoding::None;
    std::string bytes;
    std::string identity;
    // The drawing the picture was rasterised from; none for a picture of a picture file.
    std::shared_ptr<const SvgDrawing> drawing;
};

// What the drawing keeps with a picture for as long as the picture lives.
class PictureDrawing {
public:
    virtual ~PictureDrawing() = default;
};

class DecodedPicture {
public:
    // pixels must hold width x height pixels; a picture of other sizes is refused with
    // std::invalid_argument.
    DecodedPicture(int width, int height, PixelBuffer pixels, PictureSource source = {});
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const PixelBuffer& pixels() const { return pixels_; }
    const PictureSource& source() const { return source_; }
    // Never the same for two pictures of one process, unlike their addresses: what tells a
    // record's picture from the one it had before.
    std::uint64_t serial() const { return serial_; }

    // The drawing's own forms of the picture, made when it is first drawn (null until then).
    PictureDrawing* drawing() const { return drawing_.get(); }
    void keep_drawing(std::unique_ptr<PictureDrawing> drawing) const { drawing_ = std::move(drawing); }

    // How many decoded pictures, each with its pixels, are alive in the process.
    static long alive();

private:
    int width_;
    int height_;
    PixelBuffer pixels_;
    PictureSource source_;
    std::uint64_t serial_;
    // Declared after the pixels, so released before them: its surfaces are made over them.
    mutable std::unique_ptr<PictureDrawing> drawing_;
};

using PictureRef = std::shared_ptr<const DecodedPicture>;

// A picture of width x height pixels, shared from here on.
PictureRef make_picture(int width, int height, PixelBuffer pixels, PictureSource source = {});

}  // namespace tivaro
