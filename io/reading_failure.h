#pragma once
// A reader that fails by throwing (above all, std::bad_alloc for a size a file made up) refuses
// that file like any other: the failure is caught where the reading began, before anything of the
// document changed, and told in words, so that no file ends the program.

#include <string>
#include <utility>

namespace tivaro {

// Why a reading failed, for the exception being handled (so only in a catch block): "There is
// not enough memory to read it.", or what else failed.
std::string reading_failure();

// What read returns, or, when it throws, what refuse makes of the reason (see reading_failure).
template <typename Read, typename Refuse>
auto read_or_refuse(Read&& read, Refuse&& refuse) -> decltype(read())
{
    try {
        return std::forward<Read>(read)();
    } catch (...) {
        return std::forward<Refuse>(refuse)(reading_failure());
    }
}

}  // namespace tivaro
