// Random estimates written and read back must come back unchanged.
#include <gtest/gtest.h>

#include <random>

#include "document/QmkReader.h"
#include "document/QmkWriter.h"

namespace {

// Makes sheets from a seeded mt19937_64, so every run sees the same sequence and a failing
// estimate n can be reproduced.
class RandomEstimates {
  public:
    explicit RandomEstimates(unsigned seed) : m_random(seed) {}

    Sheet Next() {
        Sheet data;
        data.lineCount = Int(0, kMaxLines);
        data.withTax = Int(0, 1) != 0;
        data.sendMail = Int(0, 1) != 0;
        // A quarter of the sheets have no address. An address has no white space, because the
        // reader keeps only its first word.
        data.mailAddress = Int(0, 3) == 0 ? "" : Text(1, 40, kWordBytes);
        for (int g = 0; g < kMaxLines; ++g) {
            Line& item = data.lines[g];
            item.name = Text(0, 60, kAnyBytes);
            // A quarter of the lines get the full kMaxChoices, so the limit itself is hit often.
            item.choiceCount = Int(0, 3) == 0 ? kMaxChoices : Int(0, kMaxChoices);
            // A line links only to itself or an earlier line, or has no link (-1).
            item.quantityLink = Int(-1, g);
            for (int j = 0; j < item.choiceCount; ++j) {
                // A name may not start with '#' (it would read as a comment).
                do {
                    item.choices[j].name = Text(1, 60, kAnyBytes);
                } while (item.choices[j].name[0] == '#');
                // As the item editor sets them: at most two decimals, up to 100000000.
                item.choices[j].price = static_cast<double>(Int(0LL, 10'000'000'000LL)) / 100.0;
            }
        }
        return data;
    }

    // Prices that are not whole cents, for the stability test below.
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
                // Draws from 1 to 255, so NUL never appears.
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
        const Sheet data = random.Next();
        Sheet back;
        ASSERT_EQ(ReadQmk(WriteQmk(data), back), QmkReadResult::ok) << "estimate " << n;
        ASSERT_EQ(back, data) << "estimate " << n;
    }
}

TEST(QmkRoundTrip, AnyPriceIsStableAfterOneSave) {
    RandomEstimates random(7);
    Sheet data;
    data.lines[0].choiceCount = kMaxChoices;
    for (int n = 0; n < 20; ++n) {
        for (int j = 0; j < kMaxChoices; ++j) {
            data.lines[0].choices[j].name = "x";
            data.lines[0].choices[j].price = random.AnyPrice();
        }
        const std::string once = WriteQmk(data);
        Sheet back;
        ASSERT_EQ(ReadQmk(once, back), QmkReadResult::ok);
        for (int j = 0; j < kMaxChoices; ++j) {
            // Six decimals leave an error of at most 5e-7. Writing the read value again must give
            // the same text, so one save reaches a stable value.
            EXPECT_NEAR(back.lines[0].choices[j].price, data.lines[0].choices[j].price, 5e-7);
        }
        EXPECT_EQ(WriteQmk(back), once);
    }
}

}  // namespace
