// Reading and writing the largest estimate.
#include <benchmark/benchmark.h>

#include "Estimates.h"
#include "document/QmkReader.h"
#include "document/QmkWriter.h"

namespace {

void BM_ReadLargest(benchmark::State& state) {
    // The text is written once outside the loop so only reading is timed; its length sets the
    // throughput.
    const std::string text = WriteQmk(LargestEstimate());
    for (auto _ : state) {
        // A fresh sheet each pass, so no read starts from the previous one's data.
        Sheet data;
        // Keeping the result and the sheet stops the compiler dropping the read as unused.
        benchmark::DoNotOptimize(ReadQmk(text, data));
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargest);

void BM_WriteLargest(benchmark::State& state) {
    const Sheet data = LargestEstimate();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = WriteQmk(data);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteLargest);

}  // namespace
