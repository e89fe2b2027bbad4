/*
 * Times building the page text of the largest estimate. BM_PageText is instantiated once per style
 * function, BM_PageBytes takes its page kind from the benchmark argument, and both turn the size
 * of the last build into a throughput figure.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "Estimates.h"
#include "page/ClassicPage.h"
#include "page/ModernPage.h"
#include "page/Page.h"

namespace {

// Each style's text of the largest sheet, as built in memory.
template <std::string (*Style)(const Sheet&)>
void BM_PageText(benchmark::State& state) {
    const Sheet d = LargestEstimate();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = Style(d);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // The sheet is the same each pass, so the last size stands for every iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PageText<ClassicPage>)->Name("BM_ClassicPage");
BENCHMARK(BM_PageText<ModernPage>)->Name("BM_ModernPage");
BENCHMARK(BM_PageText<EmbedBlock>)->Name("BM_EmbedBlock");

// The final bytes as the commands write them, CR LF included.
void BM_PageBytes(benchmark::State& state) {
    const Sheet d = LargestEstimate();
    // The argument is a PageKind's integer value, as registered below.
    const auto kind = static_cast<PageKind>(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = PageBytes(d, kind);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PageBytes)
    ->Arg(static_cast<int>(PageKind::classic))
    ->Arg(static_cast<int>(PageKind::modern));

}  // namespace
