#pragma once
// A page test without rulers, so that every pixel checked is the objects' own.

#include "tests/support/page_harness.h"

namespace tivaro::test {

class BarePageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        ed.HideRuler = true;
    }
};

}  // namespace tivaro::test
