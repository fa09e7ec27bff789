/*
 * Turns the exception being handled into a sentence for the user, naming a lack of memory apart
 * from any other failure.
 */
#include "io/reading_failure.h"

#include <exception>
#include <new>

namespace tivaro {

std::string reading_failure()
{
    try {
        // Rethrowing the current exception lets the handlers below sort it by type; with no
        // exception being handled, this calls std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        return "There is not enough memory to read it.";
    } catch (const std::exception& e) {
        return std::string("Reading it failed: ") + e.what();
    } catch (...) {
        return "Reading it failed.";
    }
}

}  // namespace tivaro
