#pragma once
// The pictures a program has read, by what their files hold. Every picture file read is copied
// for the document first (document_copy.h), and its picture read from that copy: the document
// keeps what was placed. A photograph is kept as its copy and decoded when drawn
// (picture_on_demand.h), its decoded copies counted against the store's budget; other pictures
// are decoded whole. A picture file read again (for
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
#include "platform/sys/picture_on_demand.h"

namespace tivaro {

// What reading a picture gave: the picture, or why there is none (naming the file).
struct StoredPicture {
    PictureRef picture;
    PictureOutcome outcome = PictureOutcome::CannotOpen;
    std::string message;
};

class PictureStore {
public:
    explicit PictureStore(std::size_t decoded_bytes = DecodedBudget::DefaultBytes)
        : budget_(std::make_shared<DecodedBudget>(decoded_bytes))
    {
    }

    // What the copies decoded from the store's photographs take together, and drops them.
    DecodedBudget& budget() { return *budget_; }

    // The picture of the file with the effect applied, decoded unless the store holds it.
    StoredPicture read(const std::string& path, const EffectChoice& effect = {});

    // The picture of the file an SVG drawing was rasterised into, with the effect applied, as the
    // picture of that drawing (which keeps the drawing and the effect): shared by every record
    // that shows the same drawing so.
    StoredPicture read_drawing(const std::string& path, const EffectChoice& effect, const SvgDrawing& drawing);

private:
    std::string identity_of(const std::string& path);
    PictureRef held(const std::string& key) const;
    // True while some picture of the file with that identity is held.
    bool in_use(const std::string& identity) const;
    void forget_released();

    // The picture of the document's copy of the file, made now: decoded on demand where it can
    // be, else decoded whole.
    StoredPicture read_file(const std::string& path, std::string& identity);

    std::shared_ptr<DecodedBudget> budget_;
    // The identity of each file's bytes, and the file as it was when it was copied: while it
    // stays so, the file is not copied again.
    std::map<std::string, IdentifiedFile> files_;                          // by path
    std::map<std::string, std::weak_ptr<const DecodedPicture>> pictures_;  // by identity and effect
};

}  // namespace tivaro
