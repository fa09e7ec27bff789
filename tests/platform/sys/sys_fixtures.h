#pragma once
// Where the system layer's tests find their fixtures.

#include <string>

namespace tivaro::test {

inline const std::string SysFixtures = TIVARO_SYS_FIXTURES;

}  // namespace tivaro::test
