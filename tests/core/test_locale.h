/*
 * A test object saves the current LC_NUMERIC, tries a German locale, and restores the saved one
 * when it is destroyed; active() tells whether the switch worked.
 */
#pragma once
// Switches LC_NUMERIC to a German locale (decimal comma) for one test and back afterwards.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace tivaro::testing_support {

class GermanNumbers {
public:
    GermanNumbers()
    {
        // The saved name is copied into a string because later setlocale calls may overwrite the
        // buffer that this call returns.
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = before != nullptr ? before : "C";
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
#ifdef TIVARO_TEST_LOCALE_DIR
        // When TIVARO_TEST_LOCALE_DIR is defined, the switch is tried once more with LOCPATH
        // pointing there, and LOCPATH is then removed again.
        if (!active_) {
            ::setenv("LOCPATH", TIVARO_TEST_LOCALE_DIR, 1);
            active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
            ::unsetenv("LOCPATH");
        }
#endif
    }
    ~GermanNumbers()
    {
        std::setlocale(LC_NUMERIC, previous_.c_str());
    }
    // Copies are deleted so that only one destructor restores the locale.
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

    bool active() const
    {
        return active_;
    }

private:
    std::string previous_;
    bool active_ = false;
};

}  // namespace tivaro::testing_support
