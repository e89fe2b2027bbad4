// Random estimates written and read back must come back unchanged.
#include <gtest/gtest.h>

#include <random>

#include "document/QmkReader.h"
#include "document/QmkWriter.h"

namespace {

class RandomEstimates {
  public:
    explicit RandomEstimates(unsigned seed) : m_random(seed) {}

    QuoletData Next() {
        QuoletData data;
        data.m_nItemCount = Int(0, MAX_ITEMS);
        data.m_bTax = Int(0, 1) != 0;
        data.m_bSendMail = Int(0, 1) != 0;
        data.m_strMailAddr = Int(0, 3) == 0 ? "" : Text(1, 40, kWordBytes);
        for (int g = 0; g < MAX_ITEMS; ++g) {
            ItemGroup& item = data.m_items[g];
            item.m_strName = Text(0, 60, kAnyBytes);
            item.m_nSubCount = Int(0, 3) == 0 ? MAX_SUB_ITEMS : Int(0, MAX_SUB_ITEMS);
            item.m_nQuantityLink = Int(-1, g);
            for (int j = 0; j < item.m_nSubCount; ++j) {
                // A name may not start with '#' (it would read as a comment).
                do {
                    item.m_strSubName[j] = Text(1, 60, kAnyBytes);
                } while (item.m_strSubName[j][0] == '#');
                // As the item editor sets them: at most two decimals, up to 100000000.
                item.m_dSubPrice[j] = static_cast<double>(Int(0LL, 10'000'000'000LL)) / 100.0;
            }
        }
        return data;
    }

    double AnyPrice() { return std::uniform_real_distribution<double>(0, 1e8)(m_random); }

  private:
    // Any byte but the line ends and NUL; or no white space either (the mail address).
    static constexpr int kAnyBytes = 0;
    static constexpr int kWordBytes = 1;

    template <typename Number>
    Number Int(Number low, Number high) {
        return std::uniform_int_distribution<Number>(low, high)(m_random);
    }
    std::string Text(int minLength, int maxLength, int kind) {
        std::string text(static_cast<std::size_t>(Int(minLength, maxLength)), ' ');
        for (char& c : text) {
            do {
                c = static_cast<char>(Int(1, 255));
            } while (c == '\r' || c == '\n' ||
                     (kind == kWordBytes && (c == ' ' || c == '\t' || c == '\v' || c == '\f')));
        }
        return text;
    }

    std::mt19937_64 m_random;
};

TEST(QmkRoundTrip, RandomEstimatesReadBackUnchanged) {
    RandomEstimates random(20240601);
    for (int n = 0; n < 300; ++n) {
        const QuoletData data = random.Next();
        QuoletData back;
        ASSERT_EQ(ReadQmk(WriteQmk(data), back), QmkReadResult::ok) << "estimate " << n;
        ASSERT_EQ(back, data) << "estimate " << n;
    }
}

TEST(QmkRoundTrip, AnyPriceIsStableAfterOneSave) {
    RandomEstimates random(7);
    QuoletData data;
    data.m_items[0].m_nSubCount = MAX_SUB_ITEMS;
    for (int n = 0; n < 20; ++n) {
        for (int j = 0; j < MAX_SUB_ITEMS; ++j) {
            data.m_items[0].m_strSubName[j] = "x";
            data.m_items[0].m_dSubPrice[j] = random.AnyPrice();
        }
        const std::string once = WriteQmk(data);
        QuoletData back;
        ASSERT_EQ(ReadQmk(once, back), QmkReadResult::ok);
        for (int j = 0; j < MAX_SUB_ITEMS; ++j) {
            EXPECT_NEAR(back.m_items[0].m_dSubPrice[j], data.m_items[0].m_dSubPrice[j], 5e-7);
        }
        EXPECT_EQ(WriteQmk(back), once);
    }
}

}  // namespace
