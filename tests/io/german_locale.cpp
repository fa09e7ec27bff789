#include "german_locale.h"

#include <clocale>
#include <cstdlib>
#include <locale>

namespace tivaro::testing_support {

GermanLocale::GermanLocale()
{
    const char* name = "de_DE.UTF-8";
    if (std::setlocale(LC_ALL, name) == nullptr) {
        // The build compiles one when the system has none installed.
        ::setenv("LOCPATH", TIVARO_TEST_LOCALE_DIR, 1);
        if (std::setlocale(LC_ALL, name) == nullptr) {
            return;
        }
    }
    std::locale::global(std::locale(name));
    active_ = true;
}

GermanLocale::~GermanLocale()
{
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

}  // namespace tivaro::testing_support
