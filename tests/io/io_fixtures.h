#pragma once
// Where the reading tests find their fixtures.

#include <string>

namespace tivaro::test {

inline const std::string IoFixtures = TIVARO_IO_FIXTURES;

}  // namespace tivaro::test
