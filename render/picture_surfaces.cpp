#include "render/picture_surfaces.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/cairo_holders.h"

namespace tivaro {

namespace {

// Copy k is the picture reduced by the square root of two k times. An image then draws from a
// copy at most that much larger than its place there, which cairo shrinks with its bilinear
// filter (down to three quarters) or a small box filter, where a copy twice as large would take
// a box filter of twice the width, at several times the cost.
double reduction(int k)
{
    return std::pow(2.0, -0.5 * k);
}

// A copy is made from the full picture, or from a copy made before, at most sixteen times (eight
// levels) smaller: beyond it cairo's filter no longer takes in every pixel.
constexpr int LevelsPerStep = 8;

// The mime type under which cairo embeds a picture file of the encoding; null for none.
const char* mime_type(PictureEncoding encoding)
{
    return encoding == PictureEncoding::Jpeg  ? CAIRO_MIME_TYPE_JPEG
           : encoding == PictureEncoding::Png ? CAIRO_MIME_TYPE_PNG
                                              : nullptr;
}

// One picture in a file however often it is drawn, and whichever of its surfaces.
void set_unique_id(cairo_surface_t* surface, const PictureSource& source)
{
    if (!source.identity.empty()) {
        cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_UNIQUE_ID,
                                    reinterpret_cast<const unsigned char*>(source.identity.data()),
                                    source.identity.size(), nullptr, nullptr);
    }
}

// A surface that owns what it is made over, freed with it (cairo may keep a surface past the
// picture, in a recording or a file being written).
template <typename Owned>
void keep_with(cairo_surface_t* surface, const cairo_user_data_key_t* key, std::unique_ptr<Owned> owned)
{
    if (cairo_surface_set_user_data(surface, key, owned.get(), [](void* data) { delete static_cast<Owned*>(data); }) ==
        CAIRO_STATUS_SUCCESS) {
        static_cast<void>(owned.release());
    }
}

const cairo_user_data_key_t DecodedPixelsKey{};

// A surface over pixels decoded from the picture's file, which it owns; null when cairo could
// not make it.
SurfaceHolder surface_over(ScaledPixels decoded)
{
    auto pixels = std::make_unique<PixelBuffer>(std::move(decoded.pixels));
    SurfaceHolder surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels->data()),
                                                              CAIRO_FORMAT_ARGB32, decoded.width, decoded.height,
                                                              decoded.width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    keep_with(surface.get(), &DecodedPixelsKey, std::move(pixels));
    return surface;
}

// The copy that carries a photograph's file into the file outputs that embed it: an eighth each
// way, what a JPEG decodes to fastest.
constexpr int FileCopyLevel = 6;

// A copy of the surface shrunk to width x height pixels.
SurfaceHolder shrunk_copy(cairo_surface_t* from, int width, int height)
{
    SurfaceHolder copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    ContextHolder cr(cairo_create(copy.get()));
    cairo_scale(cr.get(), width / static_cast<double>(cairo_image_surface_get_width(from)),
                height / static_cast<double>(cairo_image_surface_get_height(from)));
    PatternHolder pattern(cairo_pattern_create_for_surface(from));
    // The edge pixels take their neighbours from inside the picture, not from the transparent
    // outside.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
    cairo_set_source(cr.get(), pattern.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS || cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    cairo_surface_flush(copy.get());
    return copy;
}

class PictureSurfaces final : public PictureDrawing {
public:
    explicit PictureSurfaces(const DecodedPicture& picture) : picture_(picture)
    {
        if (picture.decoder()) {
            // Decoded when drawn, at the size drawn. Every level has its place from the start:
            // the budget's drops refer to them.
            decoded_.resize(static_cast<std::size_t>(last_level()) + 1);
            return;
        }
        // cairo never writes to a surface that only serves as a source.
        auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels().data()));
        full_.reset(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, picture.width(), picture.height(),
                                                        picture.width() * 4));
        if (cairo_surface_status(full_.get()) != CAIRO_STATUS_SUCCESS) {
            full_.reset();
            return;
        }
        const PictureSource& source = picture.source();
        // The picture keeps the bytes for as long as the surface lives: cairo is given them
        // without a release of its own.
        if (const char* mime = mime_type(source.encoding); mime != nullptr && !source.bytes.empty()) {
            cairo_surface_set_mime_data(full_.get(), mime, reinterpret_cast<const unsigned char*>(source.bytes.data()),
                                        source.bytes.size(), nullptr, nullptr);
        }
        set_unique_id(full_.get(), source);
    }

    ~PictureSurfaces() override
    {
        // A copy of the surface that cairo still holds somewhere (a recording, a file being
        // written) takes its own pixels now: the picture's go with it.
        if (full_) {
            cairo_surface_finish(full_.get());
        }
        for (Decoded& copy : decoded_) {
            give_back(copy);
        }
        give_back(file_copy_);
    }

    PictureSurfaces(const PictureSurfaces&) = delete;
    PictureSurfaces& operator=(const PictureSurfaces&) = delete;

    PictureSurface full() { return picture_.decoder() ? level(0) : PictureSurface{full_.get(), 1.0, 1.0}; }

    // What a PDF or SVG file draws: the full picture, or for a picture decoded on demand whose
    // file the output may embed, a copy carrying the file's bytes. cairo reads the pixels of a
    // JPEG's copy only to see whether they are opaque, so an eighth of them serves; a PDF takes
    // a PNG's pixels themselves (it embeds no PNG file), all of them.
    PictureSurface for_file()
    {
        return with_file_bytes(
            picture_.source().encoding == PictureEncoding::Png ? 0 : std::min(FileCopyLevel, last_level()));
    }

    // What PostScript draws, which has no translucency and takes an embedded JPEG at its own
    // pixels: copy k, the picture at the size and resolution it is printed at, so that a small
    // file that claims millions of pixels costs no more than its place on the paper. The full
    // picture (k = 0) carries the file's bytes, which PostScript embeds as they are.
    PictureSurface for_postscript(int k) { return k == 0 ? with_file_bytes(0) : level(k); }

    // Copy k carrying the picture file's bytes, for a picture decoded on demand whose file the
    // output may embed; the full picture otherwise.
    PictureSurface with_file_bytes(int k)
    {
        if (!picture_.decoder() || mime_type(picture_.source().encoding) == nullptr) {
            return full();
        }
        if (file_copy_.surface && file_copy_level_ != k) {
            give_back(file_copy_);
        }
        if (!file_copy_.surface) {
            std::optional<std::string> bytes = picture_.decoder()->bytes();
            if (!bytes) {
                return full();
            }
            decode(file_copy_, k, bytes->size());
            if (!file_copy_.surface) {
                return full();
            }
            file_copy_level_ = k;
            auto kept = std::make_unique<std::string>(std::move(*bytes));
            const auto* data = reinterpret_cast<const unsigned char*>(kept->data());
            const std::size_t size = kept->size();
            if (cairo_surface_set_mime_data(
                    file_copy_.surface.get(), mime_type(picture_.source().encoding), data, size,
                    [](void* owned) { delete static_cast<std::string*>(owned); }, kept.get()) == CAIRO_STATUS_SUCCESS) {
                static_cast<void>(kept.release());
            }
        }
        return handed_out(file_copy_);
    }

    // Copy k, made when first asked for.
    PictureSurface level(int k)
    {
        if (picture_.decoder()) {
            k = std::clamp(k, 0, last_level());
            Decoded& copy = decoded_[static_cast<std::size_t>(k)];
            if (!copy.surface) {
                if (const Decoded* held = held_copy_for(k)) {
                    return handed_out(*held);
                }
                decode(copy, k, 0);
            }
            return handed_out(copy);
        }
        if (k <= 0) {
            return full();
        }
        if (levels_.size() < static_cast<std::size_t>(k)) {
            levels_.resize(static_cast<std::size_t>(k));
        }
        SurfaceHolder& copy = levels_[static_cast<std::size_t>(k - 1)];
        if (!copy) {
            copy = scaled_copy(k);
        }
        return scaled(copy.get());
    }

    // The largest level worth having: one pixel each way.
    int last_level() const
    {
        int k = 0;
        while (reduced(picture_.width(), k) > 1 || reduced(picture_.height(), k) > 1) {
            ++k;
        }
        return k;
    }

private:
    // A copy decoded from the picture's file, counted against the picture's budget while held.
    struct Decoded {
        SurfaceHolder surface;
        DecodedBudget::Ticket ticket = 0;
    };

    // A side of copy k: rounded up (not past a whole number that the reduction hits exactly), and
    // never below one pixel.
    static int reduced(int side, int k) { return std::max(1, static_cast<int>(std::ceil(side * reduction(k) - 1e-9))); }

    PictureSurface scaled(cairo_surface_t* copy) const
    {
        if (copy == nullptr) {
            return {};
        }
        return {copy, cairo_image_surface_get_width(copy) / static_cast<double>(picture_.width()),
                cairo_image_surface_get_height(copy) / static_cast<double>(picture_.height())};
    }

    // Decodes copy k of the picture into copy, counting it and `extra` bytes kept with it.
    void decode(Decoded& copy, int k, std::size_t extra)
    {
        give_back(copy);
        std::optional<ScaledPixels> decoded =
            picture_.decoder()->decode(reduced(picture_.width(), k), reduced(picture_.height(), k));
        if (!decoded || decoded->width <= 0 || decoded->height <= 0 ||
            decoded->pixels.size() !=
                static_cast<std::size_t>(decoded->width) * static_cast<std::size_t>(decoded->height)) {
            return;
        }
        const int width = reduced(picture_.width(), k);
        const int height = reduced(picture_.height(), k);
        const bool larger = decoded->width > width || decoded->height > height;
        SurfaceHolder surface = surface_over(std::move(*decoded));
        // A JPEG decodes to no less than an eighth: a smaller level is shrunk from that, so that
        // an image draws from a copy at most one level larger than its place, as cairo's filter
        // draws fast.
        if (surface && larger) {
            surface = shrunk_copy(surface.get(), width, height);
        }
        if (!surface) {
            return;
        }
        copy.surface = std::move(surface);
        const std::size_t bytes = std::size_t{4} *
                                      static_cast<std::size_t>(cairo_image_surface_get_width(copy.surface.get())) *
                                      static_cast<std::size_t>(cairo_image_surface_get_height(copy.surface.get())) +
                                  extra;
        if (k == 0 || &copy == &file_copy_) {
            set_unique_id(copy.surface.get(), picture_.source());
        }
        // The budget may drop other copies of this picture to make room, never this one.
        copy.ticket = picture_.budget()->hold(bytes, [&copy] {
            copy.surface.reset();
            copy.ticket = 0;
        });
    }

    // A decoded copy held that serves for level k: at least its size, and no larger than the
    // level above; the smallest such.
    const Decoded* held_copy_for(int k) const
    {
        const int width = reduced(picture_.width(), k);
        const int height = reduced(picture_.height(), k);
        const Decoded* best = nullptr;
        for (const Decoded& copy : decoded_) {
            if (!copy.surface) {
                continue;
            }
            const int w = cairo_image_surface_get_width(copy.surface.get());
            const int h = cairo_image_surface_get_height(copy.surface.get());
            const bool serves =
                w >= width && h >= height &&
                (k == 0 || (w <= reduced(picture_.width(), k - 1) && h <= reduced(picture_.height(), k - 1)));
            if (serves && (best == nullptr || w < cairo_image_surface_get_width(best->surface.get()))) {
                best = &copy;
            }
        }
        return best;
    }

    PictureSurface handed_out(const Decoded& copy) const
    {
        if (copy.ticket != 0) {
            picture_.budget()->used(copy.ticket);
        }
        return scaled(copy.surface.get());
    }

    void give_back(Decoded& copy) const
    {
        if (copy.ticket != 0) {
            picture_.budget()->release(copy.ticket);
        }
        copy.surface.reset();
        copy.ticket = 0;
    }

    // Copy k, made from the full picture or from the nearest copy at most LevelsPerStep levels
    // larger that is itself made so.
    SurfaceHolder scaled_copy(int k)
    {
        const PictureSurface from = level((k - 1) / LevelsPerStep * LevelsPerStep);
        if (from.surface == nullptr) {
            return nullptr;
        }
        return shrunk_copy(from.surface, reduced(picture_.width(), k), reduced(picture_.height(), k));
    }

    const DecodedPicture& picture_;
    SurfaceHolder full_;
    std::vector<SurfaceHolder> levels_;  // levels_[k - 1] is level k
    // For a picture decoded on demand: decoded_[k] is level k (0 the full picture), and the copy
    // the file outputs draw.
    std::vector<Decoded> decoded_;
    Decoded file_copy_;
    int file_copy_level_ = 0;
};

PictureSurfaces& surfaces_of(const DecodedPicture& picture)
{
    if (picture.drawing() == nullptr) {
        picture.keep_drawing(std::make_unique<PictureSurfaces>(picture));
    }
    return static_cast<PictureSurfaces&>(*picture.drawing());
}

// How many device pixels one picture pixel spans at most, in any direction.
double largest_stretch(cairo_t* cr, const cairo_matrix_t& to_picture)
{
    cairo_matrix_t to_device = to_picture;
    if (cairo_matrix_invert(&to_device) != CAIRO_STATUS_SUCCESS) {
        return 0.0;
    }
    cairo_matrix_t user_to_device;
    cairo_get_matrix(cr, &user_to_device);
    cairo_matrix_multiply(&to_device, &to_device, &user_to_device);
    double device_x = 1.0;
    double device_y = 1.0;
    cairo_surface_get_device_scale(cairo_get_target(cr), &device_x, &device_y);
    cairo_matrix_t device_scale;
    cairo_matrix_init_scale(&device_scale, device_x, device_y);
    cairo_matrix_multiply(&to_device, &to_device, &device_scale);
    // The larger singular value of the matrix's linear part.
    const double a = to_device.xx;
    const double b = to_device.xy;
    const double c = to_device.yx;
    const double d = to_device.yy;
    const double sum = a * a + b * b + c * c + d * d;
    const double determinant = a * d - b * c;
    const double root = std::sqrt(std::max(0.0, sum * sum - 4.0 * determinant * determinant));
    return std::sqrt((sum + root) / 2.0);
}

const cairo_user_data_key_t RastersKey{};
const cairo_user_data_key_t MissedKey{};

// The drawing of the picture rasterised again for the file cr draws into, where it has one and
// the file needs more pixels of it than the picture has.
PictureSurface drawing_raster_for(cairo_t* cr, const DecodedPicture& picture, const cairo_matrix_t& to_picture)
{
    auto* rasters = static_cast<DrawingRasters*>(cairo_surface_get_user_data(cairo_get_target(cr), &RastersKey));
    if (rasters == nullptr || !picture.source().drawing || picture.width() <= 0 || picture.height() <= 0) {
        return {};
    }
    // The file's pixels for each of the picture's, its units being points.
    const double factor = largest_stretch(cr, to_picture) * rasters->resolution() / 72.0;
    if (!std::isfinite(factor) || factor <= 1.0) {
        return {};
    }
    const DecodedPicture* raster = rasters->raster(picture, factor);
    if (raster == nullptr) {
        return {};
    }
    const PictureSurface surface = surfaces_of(*raster).full();
    return {surface.surface, raster->width() / static_cast<double>(picture.width()),
            raster->height() / static_cast<double>(picture.height())};
}

}  // namespace

void draw_drawings_from(cairo_surface_t* surface, DrawingRasters* rasters)
{
    cairo_surface_set_user_data(surface, &RastersKey, rasters, nullptr);
}

void note_missed_pictures_in(cairo_surface_t* surface, MissedPictures* missed)
{
    cairo_surface_set_user_data(surface, &MissedKey, missed, nullptr);
}

void note_missed_picture(cairo_t* cr, const DecodedPicture& picture)
{
    auto* missed = static_cast<MissedPictures*>(cairo_surface_get_user_data(cairo_get_target(cr), &MissedKey));
    if (missed == nullptr) {
        return;
    }
    const std::shared_ptr<const DocumentCopy>& copy = picture.source().copy;
    std::string name = copy ? copy->placed_from()
                            : std::string("a picture of ") + std::to_string(picture.width()) + " x " +
                                  std::to_string(picture.height()) + " pixels";
    if (std::find(missed->names.begin(), missed->names.end(), name) == missed->names.end()) {
        missed->names.push_back(std::move(name));
    }
}

bool draws_into_image(cairo_t* cr)
{
    return cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
}

namespace {

// The smallest copy that still gives each of the output's pixels at least one pixel of its own,
// where one picture pixel spans `stretch` output pixels; none when the stretch is no number.
std::optional<int> level_for(const PictureSurfaces& surfaces, double stretch)
{
    if (!std::isfinite(stretch) || !(stretch > 0.0)) {
        return std::nullopt;
    }
    int level = 0;
    const int last = surfaces.last_level();
    while (level < last && stretch / reduction(level + 1) <= 1.0) {
        ++level;
    }
    return level;
}

// The pixels an inch at which a file surface rasterises what it cannot draw otherwise.
double fallback_resolution(cairo_surface_t* surface)
{
    double x_ppi = 0.0;
    double y_ppi = 0.0;
    cairo_surface_get_fallback_resolution(surface, &x_ppi, &y_ppi);
    return std::max(x_ppi, y_ppi);
}

}  // namespace

PictureSurface picture_surface_for(cairo_t* cr, const DecodedPicture& picture, const cairo_matrix_t& to_picture)
{
    PictureSurfaces& surfaces = surfaces_of(picture);
    cairo_surface_t* target = cairo_get_target(cr);
    // A recording only measures where a drawing lies, which any copy shows: it takes the one the
    // image is then drawn from, rather than decoding another.
    const bool measures = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_RECORDING;
    if (!draws_into_image(cr) && !measures) {
        const PictureSurface raster = drawing_raster_for(cr, picture, to_picture);
        if (raster.surface != nullptr) {
            return raster;
        }
        if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_PS) {
            return surfaces.for_file();
        }
        // PostScript's units are points.
        const std::optional<int> level =
            level_for(surfaces, largest_stretch(cr, to_picture) * fallback_resolution(target) / 72.0);
        return surfaces.for_postscript(level.value_or(0));
    }
    const std::optional<int> level = level_for(surfaces, largest_stretch(cr, to_picture));
    if (!level) {
        return surfaces.full();
    }
    const PictureSurface copy = surfaces.level(*level);
    return copy.surface != nullptr ? copy : surfaces.full();
}

}  // namespace tivaro
