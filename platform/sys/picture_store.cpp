#include "platform/sys/picture_store.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/sys/picture_identity.h"

namespace tivaro {

namespace {

bool changes_pixels(const EffectChoice& choice)
{
    return choice.effect == PictureEffect::Negative || std::clamp(choice.value, 0, 255) != 0;
}

// The key of a picture with an effect: its file's identity and what the effect did to it.
std::string effect_key(const std::string& identity, const EffectChoice& choice)
{
    switch (choice.effect) {
    case PictureEffect::Brighten: return identity + "+brighten" + std::to_string(std::clamp(choice.value, 0, 255));
    case PictureEffect::Darken: return identity + "+darken" + std::to_string(std::clamp(choice.value, 0, 255));
    case PictureEffect::Negative: break;
    }
    return identity + "+negative";
}

StoredPicture failed(PictureOutcome outcome, std::string message)
{
    StoredPicture stored;
    stored.outcome = outcome;
    stored.message = std::move(message);
    return stored;
}

StoredPicture stored(PictureRef picture)
{
    StoredPicture result;
    result.picture = std::move(picture);
    result.outcome = PictureOutcome::Loaded;
    return result;
}

}  // namespace

// The identity of the file's bytes, taken again only when the file may have changed since; empty
// when the file cannot be read (reading it for its picture then says why).
std::string PictureStore::identity_of(const std::string& path)
{
    const std::optional<FileStamp> stamp = file_stamp(path);
    if (!stamp) {
        files_.erase(path);
        return {};
    }
    const auto known = files_.find(path);
    if (known != files_.end() && known->second.stamp == *stamp) {
        return known->second.identity;
    }
    std::string error;
    std::string identity = file_identity(path, error);
    // A file that changed while it was read has no identity yet: it is decoded, and taken again
    // next time.
    if (identity.empty() || file_stamp(path) != stamp) {
        files_.erase(path);
        return {};
    }
    files_[path] = IdentifiedFile{*stamp, identity};
    return identity;
}

PictureRef PictureStore::held(const std::string& key) const
{
    const auto found = pictures_.find(key);
    return found != pictures_.end() ? found->second.lock() : nullptr;
}

bool PictureStore::in_use(const std::string& identity) const
{
    // The keys of a file's pictures begin with its identity, the one without an effect first.
    const auto first = pictures_.lower_bound(identity);
    return first != pictures_.end() && first->first.compare(0, identity.size(), identity) == 0;
}

void PictureStore::forget_released()
{
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(files_, [this](const auto& entry) { return !in_use(entry.second.identity); });
}

StoredPicture PictureStore::read(const std::string& path, const EffectChoice& effect)
{
    forget_released();
    try {
        std::string identity = identity_of(path);
        const bool effected = changes_pixels(effect);
        if (!identity.empty()) {
            if (PictureRef known = held(effected ? effect_key(identity, effect) : identity)) {
                return stored(std::move(known));
            }
        }
        PictureRef picture = identity.empty() ? nullptr : held(identity);
        if (!picture) {
            StoredPicture file = read_file(path, identity);
            if (!file.picture) {
                return file;
            }
            picture = std::move(file.picture);
            if (!identity.empty()) {
                pictures_[identity] = picture;
            }
        }
        if (!effected) {
            return stored(std::move(picture));
        }
        // The effect changes a copy of the pixels, made for the records that show it (as they are
        // drawn, for a picture decoded on demand); the file's bytes no longer describe it.
        PictureSource source;
        source.identity = identity.empty() ? std::string() : effect_key(identity, effect);
        const std::string key = source.identity;
        PictureRef changed;
        if (picture->decoder()) {
            changed = make_picture(picture->width(), picture->height(), with_effect(picture->decoder(), effect),
                                   budget_, std::move(source));
        } else {
            PixelBuffer pixels = picture->pixels();
            apply_picture_effect(pixels, effect.effect, effect.value);
            changed = make_picture(picture->width(), picture->height(), std::move(pixels), std::move(source));
        }
        if (!key.empty()) {
            pictures_[key] = changed;
        }
        return stored(std::move(changed));
    } catch (const std::bad_alloc&) {
        return failed(PictureOutcome::NoMemory, "Not enough memory for the picture " + path);
    }
}

StoredPicture PictureStore::read_file(const std::string& path, std::string& identity)
{
    const auto known = files_.find(path);
    const std::optional<IdentifiedFile> known_file =
        known != files_.end() && known->second.identity == identity ? std::optional(known->second) : std::nullopt;
    if (std::optional<PictureOnDemand> photo = open_on_demand(path, known_file)) {
        identity = photo->source.identity;
        return stored(
            make_picture(photo->width, photo->height, std::move(photo->decoder), budget_, std::move(photo->source)));
    }
    PictureFile file = read_picture_file(path);
    if (file.outcome != PictureOutcome::Loaded) {
        return failed(file.outcome, std::move(file.message));
    }
    // A picture is known by the bytes it was decoded from. The reader knows them for the kinds it
    // keeps the bytes of; for the others the file must not have changed since its identity was
    // taken, or the picture is shared with no one.
    if (!file.source.identity.empty()) {
        identity = file.source.identity;
    } else if (identity_of(path) != identity) {
        identity.clear();
    }
    file.source.identity = identity;
    return stored(make_picture(file.width, file.height, std::move(file.pixels), std::move(file.source)));
}

StoredPicture PictureStore::read_drawing(const std::string& path, const EffectChoice& effect, const SvgDrawing& drawing)
{
    StoredPicture shown = read(path, effect);
    if (!shown.picture) {
        return shown;
    }
    try {
        const PictureSource& raster = shown.picture->source();
        // The same drawing from the same file, rasterised alike and with the same effect.
        const std::string key =
            raster.identity.empty()
                ? std::string()
                : raster.identity + "+drawing:" + bytes_identity(drawing.bytes) + ":" + drawing.path;
        if (!key.empty()) {
            if (PictureRef known = held(key)) {
                return stored(std::move(known));
            }
        }
        auto kept = std::make_shared<SvgDrawing>(drawing);
        kept->effect = effect;
        PictureSource source = raster;
        source.drawing = std::move(kept);
        const DecodedPicture& raster_picture = *shown.picture;
        PictureRef picture = raster_picture.decoder()
                                 ? make_picture(raster_picture.width(), raster_picture.height(),
                                                raster_picture.decoder(), budget_, std::move(source))
                                 : make_picture(raster_picture.width(), raster_picture.height(),
                                                raster_picture.pixels(), std::move(source));
        if (!key.empty()) {
            pictures_[key] = picture;
        }
        return stored(std::move(picture));
    } catch (const std::bad_alloc&) {
        return failed(PictureOutcome::NoMemory, "Not enough memory for the picture " + path);
    }
}

}  // namespace tivaro
