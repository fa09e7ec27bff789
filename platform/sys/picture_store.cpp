#include "platform/sys/picture_store.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/sys/document_copy.h"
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

// A reader's message about the document's copy, naming the file the user placed instead.
std::string named_as_placed(std::string message, const std::string& copy, const std::string& placed)
{
    for (std::size_t at = message.find(copy); at != std::string::npos; at = message.find(copy, at + placed.size())) {
        message.replace(at, copy.size(), placed);
    }
    return message;
}

StoredPicture stored(PictureRef picture)
{
    StoredPicture result;
    result.picture = std::move(picture);
    result.outcome = PictureOutcome::Loaded;
    return result;
}

}  // namespace

// The identity of the file's bytes as the store took it, while the file stays as it was then;
// empty otherwise (the file is then copied again, which takes it anew).
std::string PictureStore::identity_of(const std::string& path)
{
    const std::optional<FileStamp> stamp = file_stamp(path);
    const auto known = files_.find(path);
    if (!stamp || known == files_.end() || known->second.stamp != *stamp) {
        return {};
    }
    return known->second.identity;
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
            pictures_[identity] = picture;
            if (effected) {
                if (PictureRef known = held(effect_key(identity, effect))) {
                    return stored(std::move(known));
                }
            }
        }
        if (!effected) {
            return stored(std::move(picture));
        }
        // The effect changes a copy of the pixels, made for the records that show it (as they are
        // drawn, for a picture decoded on demand); the file's bytes no longer describe it.
        PictureSource source;
        source.identity = identity.empty() ? std::string() : effect_key(identity, effect);
        source.copy = picture->source().copy;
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
    std::string why;
    const std::optional<CopiedFile> copied = copy_for_document(path, why);
    if (!copied) {
        return failed(PictureOutcome::CannotOpen, "Cannot open " + path + ": " + why);
    }
    identity = copied->identity;
    files_[path] = IdentifiedFile{copied->placed_stamp, identity};
    // The same bytes placed before: their picture, with the copy made then.
    if (PictureRef known = held(identity)) {
        return stored(std::move(known));
    }
    if (std::optional<PictureOnDemand> photo = open_on_demand(*copied)) {
        return stored(
            make_picture(photo->width, photo->height, std::move(photo->decoder), budget_, std::move(photo->source)));
    }
    PictureFile file = read_picture_file(copied->copy->path());
    if (file.outcome != PictureOutcome::Loaded) {
        return failed(file.outcome, named_as_placed(std::move(file.message), copied->copy->path(), path));
    }
    file.source.identity = identity;
    file.source.copy = copied->copy;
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
