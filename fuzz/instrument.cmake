# Included by the top-level CMakeLists.txt when TIVARO_BUILD_FUZZ is on, before any library is
# made: every library is compiled with libFuzzer's coverage instrumentation and the sanitizers,
# so that the fuzz targets see into the readers they call. Needs a compiler that knows
# -fsanitize=fuzzer (clang); with any other the fuzz targets are left out and the build goes on
# as usual.

include(CheckCXXSourceCompiles)

set(TIVARO_FUZZ_SANITIZERS "address,undefined" CACHE STRING
    "Sanitizers of the fuzz build (a -fsanitize list)")

set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer")
check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
]] TIVARO_COMPILER_HAS_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)

if(TIVARO_COMPILER_HAS_LIBFUZZER)
  set(TIVARO_FUZZ_INSTRUMENTED ON)
  # A finding stops the run at once: nothing that UBSan sees may pass as a warning.
  add_compile_options(-fsanitize=fuzzer-no-link,${TIVARO_FUZZ_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TIVARO_FUZZ_SANITIZERS})
else()
  set(TIVARO_FUZZ_INSTRUMENTED OFF)
  message(WARNING "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} cannot build libFuzzer targets "
                  "(-fsanitize=fuzzer); configure with clang to build fuzz/.")
endif()
