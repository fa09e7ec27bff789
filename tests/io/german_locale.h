#pragma once
// Runs a test under a German locale, whose decimal separator is the comma, and restores the
// C locale afterwards.

namespace tivaro::testing_support {

class GermanLocale {
public:
    GermanLocale();
    ~GermanLocale();
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    // False when no German locale could be had on this machine.
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace tivaro::testing_support
