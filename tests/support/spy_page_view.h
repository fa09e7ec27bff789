#pragma once
// A page view for tests: what show_page shows in it is handed to the test's functions instead of
// a window. It shows the document it is given, with its editing state, page image and text work
// area. A part drawn anew counts as a whole redraw unless the test watches parts; the observer it
// tells does nothing but the test's page_rendered.

#include <cairo.h>

#include <functional>

#include "canvas/canvas_observer.h"
#include "canvas/show_page.h"
#include "render/page_image.h"

namespace tivaro::test {

class SpyPageView final : public PageView, private CanvasObserver {
public:
    SpyPageView(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& text)
        : doc_(doc), ed_(ed), image_(image), text_(text)
    {
    }
    SpyPageView(const SpyPageView&) = delete;
    SpyPageView& operator=(const SpyPageView&) = delete;
    ~SpyPageView() = default;

    Document& document() override { return doc_; }
    EditorState& editor() override { return ed_; }
    PageImage& image() override { return image_; }
    TextWorkArea& text_area() override { return text_; }
    CanvasObserver& observer() override { return *this; }
    void redraw_page() override { on_redraw(); }
    void redraw_page_part(const cairo_region_t* changed) override
    {
        if (on_redraw_part) {
            on_redraw_part(changed);
        } else {
            on_redraw();
        }
    }

    std::function<void()> on_page_rendered = [] {};
    std::function<void()> on_redraw = [] {};
    std::function<void(const cairo_region_t* changed)> on_redraw_part;

private:
    Document& doc_;
    EditorState& ed_;
    PageImage& image_;
    TextWorkArea& text_;

    void show_object_properties(int) override {}
    void follow_drag(const SliderFollow&) override {}
    void disable_font_size_slider() override {}
    void enable_create_polyline(bool) override {}
    void page_rendered() override { on_page_rendered(); }
    void placement_dropped() override {}
};

}  // namespace tivaro::test
