#include "canvas/show_page.h"

#include "core/document.h"
#include "core/editor_state.h"
#include "render/page_image.h"
#include "render/region_render.h"
#include "render/render_page.h"

namespace tivaro {

void show_page(int selected)
{
    render_page(TheDocument, TheEditorState, ThePageImage, TheTextWorkArea, TheDocument.CurrentPage, selected);
}

void show_page_changes(int selected, std::span<const int> changed)
{
    render_page_changes(TheDocument, TheEditorState, ThePageImage, TheTextWorkArea, TheDocument.CurrentPage,
                        selected, changed);
}

void show_page_for_changes(int selected)
{
    render_page_for_changes(TheDocument, TheEditorState, ThePageImage, TheTextWorkArea, TheDocument.CurrentPage,
                            selected);
}

}  // namespace tivaro
