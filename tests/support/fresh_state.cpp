/*
 * Assigns fresh value-initialised instances, dropping whatever earlier tests left.
 */
#include "tests/support/fresh_state.h"

#include "core/document.h"
#include "core/editor_state.h"

namespace tivaro::test {

void fresh_state(Document& doc, EditorState& ed)
{
    doc = Document{};
    ed = EditorState{};
}

}  // namespace tivaro::test
