#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Estimates.h"
#include "document/SheetDocument.h"
#include "page/ModernPage.h"
#include "page/PageOutput.h"

namespace {

// The writer alone, into a memory stream that is rewound for every page.
void BM_WriteEstimatePage(benchmark::State& state) {
    const Sheet d = LargestEstimate();
    std::vector<char> memory(1 << 20);
    std::FILE* stream = fmemopen(memory.data(), memory.size(), "w");
    for (auto _ : state) {
        std::rewind(stream);
        SheetDocument::WriteEstimatePage(stream, d.lineCount, d.withTax, d.lines, d.sendMail,
                                         d.mailAddress);
        std::fflush(stream);
    }
    state.SetBytesProcessed(state.iterations() * std::ftell(stream));
    std::fclose(stream);
}
BENCHMARK(BM_WriteEstimatePage);

// The whole page output, CR LF conversion included, as the commands write it.
void BM_WritePage(benchmark::State& state) {
    const Sheet d = LargestEstimate();
    std::vector<char> memory(1 << 20);
    std::FILE* stream = fmemopen(memory.data(), memory.size(), "w");
    for (auto _ : state) {
        std::rewind(stream);
        benchmark::DoNotOptimize(WritePage(stream, d));
    }
    state.SetBytesProcessed(state.iterations() * std::ftell(stream));
    std::fclose(stream);
}
BENCHMARK(BM_WritePage);

// The modern page and the block to embed of the same sheet, as text in memory.
void BM_ModernPageText(benchmark::State& state) {
    const Sheet d = LargestEstimate();
    const bool embed = state.range(0) != 0;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = ModernPageText(d, embed);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ModernPageText)->Arg(0)->Arg(1);

}  // namespace
