#pragma once
// A page as users fill it: a flyer of text frames with several lines, tables, polylines, pictures,
// outlined headings, shapes with gradients and with dashed and thick outlines, in proportions
// like a real one, at any density. For the tests of dense pages and for the benchmarks, which
// draw the same page with bare cairo beside it (no test framework).

namespace tivaro {
struct Document;
}  // namespace tivaro

namespace tivaro::test {

// Empties doc (unit "pt", an A4 page) and fills page 1 with objects records of the flyer's mix,
// laid over the page from the top left down to the bottom right. objects may be 1 to 999.
void build_flyer_page(Document& doc, int objects);

// The flyer of objects - 1 records and on top a text frame of four lines, 150 x 70 at (100, 100):
// what the drag benchmarks grab at (110, 110) and move.
void build_flyer_with_frame_on_top(Document& doc, int objects);

}  // namespace tivaro::test
