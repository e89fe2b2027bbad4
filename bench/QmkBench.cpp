// Reading and writing the largest estimate: 8 lines of 48 sub items with 48-byte names.
#include <benchmark/benchmark.h>

#include "document/QmkReader.h"
#include "document/QmkWriter.h"

namespace {

QuoletData LargestEstimate() {
    QuoletData data;
    data.m_nItemCount = MAX_ITEMS;
    data.m_bTax = true;
    data.m_bSendMail = true;
    data.m_strMailAddr = "estimate@example.com";
    const std::string name = "見積り項目の名前はちょうど四十八バイトになります";  // 24 characters
    for (int g = 0; g < MAX_ITEMS; ++g) {
        ItemGroup& item = data.m_items[g];
        item.m_strName = name;
        item.m_nSubCount = MAX_SUB_ITEMS;
        item.m_nQuantityLink = g;
        for (int j = 0; j < MAX_SUB_ITEMS; ++j) {
            item.m_strSubName[j] = name;
            item.m_dSubPrice[j] = 1234567.89 + j * 1000.25;
        }
    }
    return data;
}

void BM_ReadLargest(benchmark::State& state) {
    const std::string text = WriteQmk(LargestEstimate());
    for (auto _ : state) {
        QuoletData data;
        benchmark::DoNotOptimize(ReadQmk(text, data));
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargest);

void BM_WriteLargest(benchmark::State& state) {
    const QuoletData data = LargestEstimate();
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
