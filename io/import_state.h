#pragma once
// The state that the importers share while one of them fills the object table. Each importer
// gives the two flags a meaning of its own; the record index is the one being filled.

namespace tivaro {

inline int ImportObjectIndex = 0;  // the ObjectTable record being filled
inline int ImportPage = 0;
inline int ImportMode = 0;

}  // namespace tivaro
