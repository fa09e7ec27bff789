/*
 * Starts a text editor empty, single or multi-line, with CycleChain set.
 */
#include "platform/gui/text_editor.h"

namespace tivaro::gui {

TextEditor::TextEditor(bool multi_line)
{
    init(Attr::Contents, std::string());
    init(Attr::MultiLine, multi_line ? 1 : 0);
    init(Attr::CycleChain, 1);
}

}  // namespace tivaro::gui
