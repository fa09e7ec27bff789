#pragma once
// Photographs kept as their files. A JPEG that every reader decodes alike and that is shown as
// the file stores it, or a PNG whose rows come one after another, is read for its size alone, and the document's copy of its file is kept
// (held open as long as the process has room, held_file.h); its pixels are decoded from that copy
// when it is drawn, at the size it is drawn, and a file output embeds the copy's bytes without
// decoding it at all. Other pictures are decoded whole (picture.h).

#include <memory>
#include <optional>
#include <string>

#include "core/decoded_picture.h"
#include "platform/sys/document_copy.h"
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

// The picture of the document's copy of a file, decoded on demand, when it is such a JPEG or PNG and no
// larger than the program takes; none otherwise (the copy is then read whole, which says what is
// wrong with it).
std::optional<PictureOnDemand> open_on_demand(const CopiedFile& copied);

// What decodes the picture of `base` with the effect applied.
std::shared_ptr<const PixelDecoder> with_effect(std::shared_ptr<const PixelDecoder> base, EffectChoice effect);

}  // namespace tivaro
