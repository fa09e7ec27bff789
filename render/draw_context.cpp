#include "render/draw_context.h"

namespace tivaro {

DrawOptions page_drawing(const Document& doc, const EditorState& editor, int selected)
{
    DrawOptions options;
    options.selected = selected;
    // Both marks belong to the newest object: the polyline whose vertices are being entered,
    // the text object being typed.
    if (editor.PendingPlacement) {
        options.polyline_entry = doc.ObjectCount;
    }
    options.pointer_x = editor.MouseX;
    options.pointer_y = editor.MouseY;
    if (editor.TextEditMode) {
        options.typed_text = doc.ObjectCount;
    }
    options.mouse_action_mode = editor.MouseActionMode;
    options.hide_ruler = editor.HideRuler;
    return options;
}

}  // namespace tivaro
