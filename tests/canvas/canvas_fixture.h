#pragma once
// A document on a fresh page with the canvas's editing state at its start values: the inner box
// at a window offset, zoom 100 %, mode 1, nothing dragged; a spy observes the canvas. The
// document, editing state and page image are the test's own, and the pages the canvas shows are
// rendered into that page image.

#include "canvas/canvas_input.h"
#include "canvas/canvas_state.h"
#include "core/document.h"
#include "tests/canvas/spy_canvas_observer.h"
#include "tests/support/page_harness.h"
#include "tests/support/spy_page_view.h"

namespace tivaro::test {

// The canvas box of data at a window offset and the editing state at its start values.
void reset_canvas_state(CanvasData& data);

// The window point of a page point at the current zoom, on the canvas box of data.
int window_x(const CanvasData& data, float page_x);
int window_y(const CanvasData& data, float page_y);

class CanvasTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        reset_canvas_state(data);
        data.view = &page_view;
    }
    void TearDown() override
    {
        reset_canvas_state(data);
        PageTest::TearDown();
    }

    // A fresh document, whose pages are shown in the test's page image again.
    void reset_document()
    {
        PageTest::reset_document();
        data.view = &page_view;
    }

    // The instance data of a canvas that edits the test's document and editing state.
    CanvasData canvas_data(CanvasObserver& spy) { return CanvasData{doc, ed, page_image, work, spy}; }
    CanvasData canvas_data(CanvasObserver& spy, Placement& placement)
    {
        return CanvasData{doc, ed, page_image, work, spy, placement};
    }

    // The window point of a page point at the current zoom (the input takes window pixels).
    int window_x(float page_x) const { return test::window_x(data, page_x); }
    int window_y(float page_y) const { return test::window_y(data, page_y); }

    void press(float page_x, float page_y) { canvas_press(data, window_x(page_x), window_y(page_y)); }
    void move(float page_x, float page_y) { canvas_move(data, window_x(page_x), window_y(page_y)); }
    void release() { canvas_release(data); }
    void drag(float x0, float y0, float x1, float y1)
    {
        press(x0, y0);
        move(x1, y1);
        release();
    }

    SpyCanvasObserver observer;
    CanvasData data = canvas_data(observer);
    // Where the canvas data shows the pages it renders: the test's page image (a test may show
    // them in a view of its own instead).
    SpyPageView page_view{doc, ed, page_image, work};
};

}  // namespace tivaro::test
