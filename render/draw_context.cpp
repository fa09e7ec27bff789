#include "render/draw_context.h"

namespace tivaro {

DrawOptions page_drawing(const Document& doc, const EditorState& editor, int selected)
{
    DrawOptions options;
    options.selected = selected;
    // Both marks belong to the newest object: the polyline whose vertices are being entered,
    // the text object being typed.
    if (editor.PendingPlacement == 1) {
        options.polyline_entry = doc.ObjectCount;
    }
    options.pointer_x = editor.MouseX;
    options.pointer_y = editor.MouseY;
    if (editor.TextEditMode == 1) {
        options.typed_text = doc.ObjectCount;
    }
    options.mouse_action_mode = editor.MouseActionMode;
    options.hide_ruler = editor.HideRuler != 0;
    return options;
}

}  // namespace tivaro
