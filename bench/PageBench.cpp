#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/QuoletDoc.h"
#include "page/PageOutput.h"

namespace {

// The largest page there is: 8 lines of 48 sub items with 48-byte names, tax and mail on.
QuoletData LargestPage() {
    QuoletData d;
    d.m_nItemCount = MAX_ITEMS;
    d.m_bTax = true;
    d.m_bSendMail = true;
    d.m_strMailAddr = "shop@example.com";
    for (int i = 0; i < MAX_ITEMS; ++i) {
        ItemGroup& line = d.m_items[i];
        line.m_strName = "項目" + std::to_string(i + 1);
        line.m_nQuantityLink = i % 2 == 0 ? i : i - 1;
        line.m_nSubCount = MAX_SUB_ITEMS;
        for (int j = 0; j < MAX_SUB_ITEMS; ++j) {
            line.m_strSubName[j] = std::string(44, 'a' + j % 26) + "品名";
            line.m_dSubPrice[j] = 1234.5 * (j + 1);
        }
    }
    return d;
}

// The writer alone, into a memory stream that is rewound for every page.
void BM_WriteEstimatePage(benchmark::State& state) {
    const QuoletData d = LargestPage();
    std::vector<char> memory(1 << 20);
    std::FILE* stream = fmemopen(memory.data(), memory.size(), "w");
    for (auto _ : state) {
        std::rewind(stream);
        CQuoletDoc::WriteEstimatePage(stream, d.m_nItemCount, d.m_bTax, d.m_items, d.m_bSendMail,
                                      d.m_strMailAddr);
        std::fflush(stream);
    }
    state.SetBytesProcessed(state.iterations() * std::ftell(stream));
    std::fclose(stream);
}
BENCHMARK(BM_WriteEstimatePage);

// The whole page output, CR LF conversion included, as the commands write it.
void BM_WritePage(benchmark::State& state) {
    const QuoletData d = LargestPage();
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

}  // namespace
