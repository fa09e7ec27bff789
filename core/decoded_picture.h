#pragma once
// A decoded picture, shared by every record that shows it: its size and either its pixels or what
// decodes them from the picture file whenever the drawing needs them, at the size it draws them
// (a photograph of millions of pixels is kept as its file, not as its pixels), and, where a file
// output may put the picture file itself in place of the pixels, that file's bytes or where to
// read them. It never changes once made; records hold it through a PictureRef, and the last one
// to let go frees it. What the drawing keeps of it (its cairo surfaces, made by render/) lives as
// long as it does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/decoded_budget.h"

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

// The document's own copy of a picture file, made when the picture was placed, in the program's
// work folder: the bytes as they were placed, whatever happens to the file afterwards. It lives
// as long as some picture holds it and goes with the last.
class DocumentCopy {
public:
    virtual ~DocumentCopy() = default;
    // Where the copy lies.
    virtual const std::string& path() const = 0;
    // The file it was copied from, as its picture was placed.
    virtual const std::string& placed_from() const = 0;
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
    // The document's copy of the file the picture was read from (with or without an effect);
    // none for a picture made otherwise.
    std::shared_ptr<const DocumentCopy> copy;
};

// Pixels of a picture at some size, made from its file.
struct ScaledPixels {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
};

// Decodes a picture from its file, as often as its pixels are needed and at the size asked for.
class PixelDecoder {
public:
    virtual ~PixelDecoder() = default;
    // The picture at width x height pixels or somewhat more (what the file decodes to fastest;
    // exactly its own size when that is asked for), its size in the result; none when the file
    // can no longer give the picture it gave when it was read (changed or unreadable).
    virtual std::optional<ScaledPixels> decode(int width, int height) const = 0;
    // The file's bytes, for a file output that embeds them (PictureSource::encoding); none when
    // the file no longer holds the bytes the picture was read from.
    virtual std::optional<std::string> bytes() const = 0;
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
    // A picture decoded from its file by decoder when drawn, its copies counted against budget.
    DecodedPicture(int width, int height, std::shared_ptr<const PixelDecoder> decoder,
                   std::shared_ptr<DecodedBudget> budget, PictureSource source = {});
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel of the picture. A picture decoded on demand decodes them the first time and
    // keeps them (transparent where the file no longer gives the picture): for those that need
    // the pixels themselves; the drawing asks the decoder for the size it draws instead.
    const PixelBuffer& pixels() const;
    const PictureSource& source() const { return source_; }
    // What decodes the picture when drawn, and the budget its decoded copies count against; null
    // for a picture whose pixels are all it has.
    const std::shared_ptr<const PixelDecoder>& decoder() const { return decoder_; }
    DecodedBudget* budget() const { return budget_.get(); }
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
    mutable PixelBuffer pixels_;
    PictureSource source_;
    std::shared_ptr<const PixelDecoder> decoder_;
    // Before the drawing, so released after it: the drawing gives its copies back to it.
    std::shared_ptr<DecodedBudget> budget_;
    std::uint64_t serial_;
    // Declared after the pixels, so released before them: its surfaces are made over them.
    mutable std::unique_ptr<PictureDrawing> drawing_;
};

using PictureRef = std::shared_ptr<const DecodedPicture>;

// A picture of width x height pixels, shared from here on.
PictureRef make_picture(int width, int height, PixelBuffer pixels, PictureSource source = {});
// A picture of width x height pixels decoded on demand, shared from here on.
PictureRef make_picture(int width, int height, std::shared_ptr<const PixelDecoder> decoder,
                        std::shared_ptr<DecodedBudget> budget, PictureSource source = {});

}  // namespace tivaro
