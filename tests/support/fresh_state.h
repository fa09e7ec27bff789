#pragma once
// A document and an editing state as a fresh process has them, for a test that must not see
// what an earlier test in the same process left behind.

namespace tivaro {
struct Document;
struct EditorState;
}  // namespace tivaro

namespace tivaro::test {

// Empties doc (every record cleared, the page, selection and counts at their start values) and
// puts ed back to its start values.
void fresh_state(Document& doc, EditorState& ed);

}  // namespace tivaro::test
