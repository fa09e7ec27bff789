#pragma once
// The styles of the OpenOffice Draw document being imported, as read from its members.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "io/odg_hatches.h"

namespace tivaro {

struct StyleProperty {
    std::string key;    // such as "svg:stroke-width"
    std::string value;  // entities decoded
};

// One style element: what it inherits from and the attributes of its property elements, in
// document order.
struct OdgStyle {
    std::string parent;
    std::vector<StyleProperty> properties;
};

// A transparency gradient ("draw:opacity"): opacities in percent at its start and its end.
struct OpacityGradient {
    std::string style;
    int start = 100;
    int end = 100;
    int angle_tenths = 0;
};

// A line-end mark ("draw:marker"): its outline ("svg:d") in its view box.
struct OdgMarker {
    std::string view_box;
    std::string path;
};

struct OdgStyleSheet {
    // Keyed by family and name.
    std::unordered_map<std::string, OdgStyle> common;
    std::unordered_map<std::string, OdgStyle> automatic;
    // The automatic styles of "styles.xml": those of the master pages' objects and backgrounds.
    std::unordered_map<std::string, OdgStyle> master_automatic;
    std::unordered_map<std::string, OdgStyle> defaults;  // by family
    std::unordered_map<std::string, std::string> font_faces;
    std::unordered_map<std::string, OpacityGradient> opacities;
    // The pictures of bitmap fills ("draw:fill-image"): their names in the document, by fill name.
    std::unordered_map<std::string, std::string> fill_images;
    // The hatches ("draw:hatch"), by name.
    std::unordered_map<std::string, OdgHatch> hatches;
    // The line-end marks ("draw:marker"): view box and outline, by name.
    std::unordered_map<std::string, OdgMarker> markers;
    // The layers that are not displayed ("draw:display" "none"), by name: their objects are
    // neither shown nor printed.
    std::unordered_set<std::string> hidden_layers;
};

}  // namespace tivaro
