#include "tests/support/fresh_state.h"

#include <memory>

#include "core/document.h"
#include "core/editor_state.h"

namespace tivaro::test {

void fresh_state()
{
    // Made anew in its own storage, so that the names that refer to its members go on referring
    // to the new one.
    std::destroy_at(&TheDocument);
    std::construct_at(&TheDocument);
    TheEditorState = EditorState{};
}

}  // namespace tivaro::test
