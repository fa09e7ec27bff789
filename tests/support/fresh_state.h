#pragma once
// The document and the editing state as a fresh process has them, for a test that must not see
// what an earlier test in the same process left behind.

namespace tivaro::test {

// An empty document (every record cleared, the page, selection and counts at their start values)
// and the editing state at its start values.
void fresh_state();

}  // namespace tivaro::test
