#pragma once
// The state that the importers share while one of them fills the object table. Each importer
// gives the two flags a meaning of its own; the record index is the one being filled.

namespace tivaro {

inline int ImportObjectIndex = 0;  // the ObjectTable record being filled
inline int ImportPage = 0;
inline int ImportMode = 0;

// Pictures loaded: loading a picture file adds one, the OpenOffice Draw import counts its own
// from 0; the picture tool numbers its objects by it.
inline int PictureCount = 0;

}  // namespace tivaro
