#pragma once
// Connectors of an OpenOffice Draw document ("draw:connector"): the lines that join two shapes,
// drawn as polylines along their path with their arrowheads, their text as a text frame of its
// own.

#include <string_view>

#include "io/odg_state.h"

namespace tivaro {

// The type word a connector's record carries while its element is read.
inline constexpr const char* ConnectorWord = "verbinder";

// What a connector element says of its course: its ends (lengths as written), its kind
// ("standard", "lines", "line" or "curve") and its path ("svg:d", in hundredths of a millimetre
// on the page, as LibreOffice writes it), each empty when not given.
struct ConnectorCourse {
    std::string_view x1, y1, x2, y2;
    std::string_view kind;
    std::string_view path;
};

// Turns the connector record ImportObjectIndex into a polyline along its course and, when it
// carries text, adds a text frame over its box after it (when the table has room).
void finish_odg_connector(OdgImport& odg, const ConnectorCourse& course);

}  // namespace tivaro
