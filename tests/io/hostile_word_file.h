#pragma once
// A Word document whose directory names one large stream many times, made from a short document
// in code: what a file of about one megabyte does to a reader that copies each stream the
// directory names. Shared by the tests and the program that writes the hostile files for
// measuring (tests/io/make_hostile_files.cpp).

#include <cstddef>
#include <optional>

#include "io/compound_file.h"

namespace tivaro::test {

// The short document's streams, one more of stream_size bytes, and `times` more entries that
// name that same stream; none when short_document is no readable compound file.
std::optional<Bytes> word_file_naming_one_stream(const Bytes& short_document, std::size_t times,
                                                 std::size_t stream_size);

}  // namespace tivaro::test
