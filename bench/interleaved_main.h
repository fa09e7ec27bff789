#pragma once
// The main of a benchmark program whose figures are compared with each other: unless the command
// line says otherwise, every benchmark runs ten times, the runs of all of them interleaved in a
// random order, so that a change of the machine's load falls on both sides of a comparison.
// Given flags win over these defaults.

#include <benchmark/benchmark.h>

#include <vector>

namespace tivaro::bench {

// Ends a repetition that cannot run, before its loop, saying why. The benchmark library of
// Debian 12 (1.7) aborts the whole program when the repetitions of a benchmark ran different
// numbers of iterations, and a repetition that never entered its loop counts none: entering the
// loop of a run in error counts the iterations asked for and runs none of them.
inline void skip_run(benchmark::State& state, const char* message)
{
    state.SkipWithError(message);
    for ([[maybe_unused]] auto _ : state) {
    }
}

}  // namespace tivaro::bench

#define TIVARO_INTERLEAVED_BENCHMARK_MAIN()                                                                            \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        char interleave[] = "--benchmark_enable_random_interleaving=true";                                             \
        char repeat[] = "--benchmark_repetitions=10";                                                                  \
        std::vector<char*> args{argv[0], interleave, repeat};                                                          \
        args.insert(args.end(), argv + 1, argv + argc);                                                                \
        int count = static_cast<int>(args.size());                                                                     \
        args.push_back(nullptr);                                                                                       \
        benchmark::Initialize(&count, args.data());                                                                    \
        if (benchmark::ReportUnrecognizedArguments(count, args.data()))                                                \
            return 1;                                                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
