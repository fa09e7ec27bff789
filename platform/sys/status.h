#pragma once
// The result of a system operation that can fail: success, or a message that tells the user
// what went wrong (in plain words, naming the file or program concerned).

#include <string>
#include <utility>

namespace tivaro {

struct Status {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }
    static Status success() { return {}; }
    static Status failure(std::string why) { return {false, std::move(why)}; }
};

}  // namespace tivaro
