#pragma once
// The pictures a program has decoded, by what their files hold. A picture file read again (for
// another record, by a project, an import or a change of picture) gives the picture already
// decoded as long as some record still holds it; an effect that changes the pixels makes a
// picture of its own, shared in the same way by the records that show that file with that
// effect. The store keeps no picture alive: the records do, and the last to let go frees it.

#include <map>
#include <memory>
#include <string>

#include "core/decoded_picture.h"
#include "platform/sys/picture.h"
#include "platform/sys/picture_identity.h"

namespace tivaro {

// What reading a picture gave: the picture, or why there is none (naming the file).
struct StoredPicture {
    PictureRef picture;
    PictureOutcome outcome = PictureOutcome::CannotOpen;
    std::string message;
};

class PictureStore {
public:
    // The picture of the file with the effect applied, decoded unless the store holds it.
    StoredPicture read(const std::string& path, const EffectChoice& effect = {});

    // The picture of the file an SVG drawing was rasterised into, with the effect applied, as the
    // picture of that drawing (which keeps the drawing and the effect): shared by every record
    // that shows the same drawing so.
    StoredPicture read_drawing(const std::string& path, const EffectChoice& effect, const SvgDrawing& drawing);

private:
    // The identity of a file's bytes, and the file as it was when it was taken: while it stays so,
    // the file is not read again.
    struct KnownFile {
        FileStamp stamp;
        std::string identity;
    };

    std::string identity_of(const std::string& path);
    PictureRef held(const std::string& key) const;
    // True while some picture of the file with that identity is held.
    bool in_use(const std::string& identity) const;
    void forget_released();

    std::map<std::string, KnownFile> files_;                               // by path
    std::map<std::string, std::weak_ptr<const DecodedPicture>> pictures_;  // by identity and effect
};

}  // namespace tivaro
