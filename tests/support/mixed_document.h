#pragma once
// A document of every object kind, page after page, for the tests that look at whole exported
// files and for the export benchmark. Built straight into ObjectTable (no test framework).

namespace tivaro::test {

struct MixedDocumentOptions {
    int pages = 3;
    // Fills and lines at half opacity on some objects: PostScript and EPS rasterise those.
    bool translucent = false;
    // The outlined text and a text frame (the benchmark's bare cairo loop draws no text).
    bool with_text = true;
};

// Empties the document and fills pages 1..pages with the same layout of a rectangle with a
// linear gradient and round corners, a dashed circle, an ellipse with a radial gradient, a line
// with markers, a star, a heart, a closed smoothed polygon, an open polyline with markers, a
// turned picture, a triangle with a gradient, and (with text) a text object and a rectangle
// with a text frame. Colours vary by page.
void build_mixed_document(const MixedDocumentOptions& options);

}  // namespace tivaro::test
