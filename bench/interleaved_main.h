#pragma once
// The main of a benchmark program whose figures are compared with each other: unless the command
// line says otherwise, every benchmark runs ten times, the runs of all of them interleaved in a
// random order, so that a change of the machine's load falls on both sides of a comparison.
// Given flags win over these defaults.

#include <benchmark/benchmark.h>

#include <vector>

#define TIVARO_INTERLEAVED_BENCHMARK_MAIN()                                                      \
    int main(int argc, char** argv)                                                              \
    {                                                                                            \
        char interleave[] = "--benchmark_enable_random_interleaving=true";                       \
        char repeat[] = "--benchmark_repetitions=10";                                            \
        std::vector<char*> args{argv[0], interleave, repeat};                                    \
        args.insert(args.end(), argv + 1, argv + argc);                                          \
        int count = static_cast<int>(args.size());                                               \
        args.push_back(nullptr);                                                                 \
        benchmark::Initialize(&count, args.data());                                              \
        if (benchmark::ReportUnrecognizedArguments(count, args.data()))                          \
            return 1;                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                     \
        benchmark::Shutdown();                                                                   \
        return 0;                                                                                \
    }
