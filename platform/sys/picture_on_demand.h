#pragma once
// Photographs kept as their files. A JPEG that every reader decodes alike and that is shown as
// the file stores it, or a PNG whose rows come one after another, is read for its size and
// identity alone, and its file is kept open; its pixels are decoded from the file when it is
// drawn, at the size it is drawn, and a file output that embeds such a file takes its bytes.
// Other pictures are decoded whole (picture.h), as is a photograph when the process holds as
// many photographs open as it keeps.

#include <memory>
#include <optional>
#include <string>

#include "core/decoded_picture.h"
#include "platform/sys/picture_identity.h"

namespace tivaro {

// A file's identity as it was taken, and the file as it was then.
struct IdentifiedFile {
    FileStamp stamp;
    std::string identity;
};

// A picture read for decoding on demand: its size, its source (identity and encoding; no
// bytes) and its decoder.
struct PictureOnDemand {
    int width = 0;
    int height = 0;
    PictureSource source;
    std::shared_ptr<const PixelDecoder> decoder;
};

// The picture of the file, decoded on demand, when it is such a JPEG or PNG and no larger than the
// program takes; none otherwise (the file is then read whole, which says what is wrong with it).
// known is the file's identity where it was taken before, used while the file stays as it was.
std::optional<PictureOnDemand> open_on_demand(const std::string& path, const std::optional<IdentifiedFile>& known);

// What decodes the picture of `base` with the effect applied.
std::shared_ptr<const PixelDecoder> with_effect(std::shared_ptr<const PixelDecoder> base, EffectChoice effect);

}  // namespace tivaro
