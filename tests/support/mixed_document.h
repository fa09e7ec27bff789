#pragma once
// A document of every object kind, page after page, for the tests that look at whole exported
// files and for the export benchmark. Built straight into a document's table (no test framework).

namespace tivaro {
struct Document;
}  // namespace tivaro

namespace tivaro::test {

struct MixedDocumentOptions {
    int pages = 3;
    // Fills at half opacity on some objects, made larger so that they lie over their
    // neighbours: PostScript and EPS rasterise those parts.
    bool translucent = false;
    // The outlined text and a text frame (the benchmark's bare cairo loop draws no text).
    bool with_text = true;
};

// Empties doc (unit "pt") and fills pages 1..pages with the same layout of nine objects: a
// rectangle with a linear gradient and round corners, a dashed circle, an ellipse with a radial
// gradient, a line with markers, a star with a gradient, a heart, a closed smoothed polygon, an
// open polyline with markers and a turned picture; with text also a text object and a rectangle
// with a text frame. Colours vary by page. 100 pages without text fill 900 records. A document
// that the table cannot hold (more than 999 records) is refused: false, and the document is left
// as it was.
[[nodiscard]] bool build_mixed_document(Document& doc, const MixedDocumentOptions& options);

// The number of records such a document has.
int mixed_document_records(const MixedDocumentOptions& options);

}  // namespace tivaro::test
