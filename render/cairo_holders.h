#pragma once
// Owners of cairo objects: every context, surface and pattern the program makes is held by one of
// these, so it is released on every path out of the code that made it.

#include <cairo.h>

#include <memory>

namespace tivaro {

struct CairoRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};

using ContextHolder = std::unique_ptr<cairo_t, CairoRelease>;
using SurfaceHolder = std::unique_ptr<cairo_surface_t, CairoRelease>;
using PatternHolder = std::unique_ptr<cairo_pattern_t, CairoRelease>;
using RegionHolder = std::unique_ptr<cairo_region_t, CairoRelease>;

}  // namespace tivaro
