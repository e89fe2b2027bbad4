/*
 * Tests LineRules through a FakePlatform that records each message box shown and returns a preset
 * answer to questions. The fixture writes sub-items straight into rules.m_group and reads them
 * back as name/price pairs. Each test can build a list, call AddChoice, DeleteChoice, PickChoice
 * or SortByColumn, then compare the list, the outcome and the recorded boxes. Parameterized suites
 * cover how price text is read or refused, and which check's message wins when several fail. The
 * LineRulesWhere tests set line index, quantity link and earlier lines by hand to check where
 * quantity rules and display conditions may be set.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "ui/rules/LineRules.h"

namespace {

// Defaulted == lets a whole list be compared in one EXPECT_EQ, with both sides printed on failure.
struct SubItem {
    std::string name;
    double price;
    bool operator==(const SubItem&) const = default;
};

class LineRulesTest : public ::testing::Test {
  protected:
    // Sets the count first and then writes choices by index, so it replaces whatever list the line
    // held; entries past the new count are left untouched.
    void Fill(const std::vector<SubItem>& items) {
        rules.m_group.choiceCount = static_cast<int>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            rules.m_group.choices[i].name = items[i].name;
            rules.m_group.choices[i].price = items[i].price;
        }
    }
    // Item i is named "A"+i and priced 100+i, so it can be recognised by either field:
    // FillNumbered(4) gives A0..A3 at 100..103, which is why deleting index 1 leaves prices 100,
    // 102, 103.
    void FillNumbered(int count) {
        std::vector<SubItem> items;
        for (int i = 0; i < count; ++i) {
            items.push_back({"A" + std::to_string(i), 100.0 + i});
        }
        Fill(items);
    }
    // Reads only the first choiceCount entries, so whatever stays in the array past the count
    // after a delete is never seen.
    std::vector<SubItem> Items() const {
        std::vector<SubItem> items;
        for (int i = 0; i < rules.m_group.choiceCount; ++i) {
            items.push_back({rules.m_group.choices[i].name, rules.m_group.choices[i].price});
        }
        return items;
    }
    std::vector<double> Prices() const {
        std::vector<double> prices;
        for (const SubItem& item : Items()) {
            prices.push_back(item.price);
        }
        return prices;
    }

    // Declared before rules because members are built in declaration order and rules takes a
    // reference to platform in its constructor.
    FakePlatform platform;
    LineRules rules{platform};
};

// The constants are compared byte for byte with what LineRules shows, so this file must be saved
// in the same encoding as the strings it is tested against; the next test checks the bytes of two
// of them.
const std::string kBadChars = "価格に半角数字以外の文字は入力できません。";
const std::string kTwoPoints = "エラー。小数点が2つあります。";
const std::string kDecimals = "小数点以下は２位までです。";
const std::string kFull = "品名は48個までです。";
const std::string kNoName = "品名を入力してください";
const std::string kHash = "品名の先頭に#は使えません。";
const std::string kRange = "価格の範囲オーバー";
const std::string kOverwrite = "同じ品名があります。\n上書きしますか？";

// A source file saved in another encoding fails here first, instead of in every message comparison
// below.
TEST(ItemEditMessagesTest, AreTheExactShiftJisBytes) {
    EXPECT_EQ(kTwoPoints,
              "\x83\x47\x83\x89\x81\x5B\x81\x42\x8F\xAC\x90\x94\x93\x5F\x82\xAA"
              "2\x82\xC2\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42");
    EXPECT_EQ(kOverwrite.substr(kOverwrite.size() - 2), "\x81\x48");  // full-width ？
    EXPECT_NE(kOverwrite.find('\n'), std::string::npos);
}

// price is read only when message is null; refused cases put 0 there, and that value is never
// checked.
struct PriceCase {
    const char* text;
    const char* message;  // nullptr: accepted
    double price;
};

// Gives gtest the quoted text as the parameter's printed form, instead of the raw bytes of the
// struct.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class PriceTextTest : public LineRulesTest, public ::testing::WithParamInterface<PriceCase> {};

// Each case adds "new" to a two-item list. Accepted text must append at index 2 with no box.
// Refused text must show exactly one Ok/warning box with its message and leave the count at 2.
TEST_P(PriceTextTest, IsReadOrRefusedWithItsMessage) {
    const PriceCase& c = GetParam();
    FillNumbered(2);
    const ChoiceOutcome outcome = rules.AddChoice("new", c.text);
    if (c.message) {
        EXPECT_EQ(outcome.kind, ChoiceOutcome::Refused);
        EXPECT_EQ(platform.messages,
                  (std::vector<FakePlatform::Message>{{c.message, Button::Ok, Icon::Warning}}));
        EXPECT_EQ(rules.m_group.choiceCount, 2);
    } else {
        EXPECT_EQ(outcome.kind, ChoiceOutcome::Appended);
        EXPECT_EQ(outcome.index, 2);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(Items().back(), (SubItem{"new", c.price}));
    }
}

// Accepted: empty text and a lone point read as 0, leading zeros are allowed, either side of the
// point may be empty, and up to two decimals are taken up to 99999999.00. Any character but ASCII
// digits and the point gives kBadChars, including a comma, a space, a full-width digit, an
// exponent and a minus. A second point gives kTwoPoints, even for "..". A third decimal gives
// kDecimals. Any value above 99999999, including 99999999.01 and a 335-digit number, gives kRange.
INSTANTIATE_TEST_SUITE_P(
    Texts, PriceTextTest,
    ::testing::Values(
        PriceCase{"", nullptr, 0.0}, PriceCase{".", nullptr, 0.0}, PriceCase{"007", nullptr, 7.0},
        PriceCase{"5.", nullptr, 5.0}, PriceCase{".5", nullptr, 0.5},
        PriceCase{"1.23", nullptr, 1.23}, PriceCase{"99999999", nullptr, 99999999.0},
        PriceCase{"99999999.00", nullptr, 99999999.0}, PriceCase{"1,000", kBadChars.c_str(), 0},
        PriceCase{" 1", kBadChars.c_str(), 0}, PriceCase{"１", kBadChars.c_str(), 0},
        PriceCase{"1e5", kBadChars.c_str(), 0}, PriceCase{"-1", kBadChars.c_str(), 0},
        PriceCase{"1.2.3", kTwoPoints.c_str(), 0}, PriceCase{"..", kTwoPoints.c_str(), 0},
        PriceCase{"1.234", kDecimals.c_str(), 0}, PriceCase{"99999999.01", kRange.c_str(), 0},
        PriceCase{"100000000", kRange.c_str(), 0},
        PriceCase{"1000000000000000000000000000000000000000000000000000000000000000000"
                  "0000000000000000000000000000000000000000000000000000000000000000000"
                  "0000000000000000000000000000000000000000000000000000000000000000000"
                  "0000000000000000000000000000000000000000000000000000000000000000000"
                  "0000000000000000000000000000000000000000000000000000000000000000000",
                  kRange.c_str(), 0}));

// message points at one of the constants, so each case compares the exact text LineRules must
// produce.
struct OrderCase {
    const char* label;
    int count;
    const char* name;
    const char* price;
    const std::string* message;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.label;
}

class CheckOrderTest : public LineRulesTest, public ::testing::WithParamInterface<OrderCase> {};

// Which check speaks when several fail: characters, points, room, name, leading #, range.
TEST_P(CheckOrderTest, FirstFailingCheckSpeaks) {
    // On refusal the outcome carries the same text as the single recorded box, and the whole Line
    // compares equal to the copy taken before the call.
    const OrderCase& c = GetParam();
    FillNumbered(c.count);
    // The full line is copied so that a partial write by a refused add fails the comparison.
    const Line before = rules.m_group;
    const ChoiceOutcome outcome = rules.AddChoice(c.name, c.price);
    EXPECT_EQ(outcome.kind, ChoiceOutcome::Refused);
    EXPECT_EQ(outcome.message, *c.message);
    EXPECT_EQ(platform.messages,
              (std::vector<FakePlatform::Message>{{*c.message, Button::Ok, Icon::Warning}}));
    EXPECT_EQ(rules.m_group, before);
}

// With 48 items the list is full. FullListEvenForAnExistingName shows the room check runs before
// the same-name search, so a name that would replace still gets kFull. HashAlone shows that a lone
// "#" is refused. The lambda names each instance by its label, so labels must stay valid test
// names.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckOrderTest,
    ::testing::Values(OrderCase{"BadCharsOnFullListWithoutName", 48, "", "1,000", &kBadChars},
                      OrderCase{"FullListEvenForAnExistingName", 48, "A3", "5", &kFull},
                      OrderCase{"FullListBeforeEmptyName", 48, "", "5", &kFull},
                      OrderCase{"EmptyNameBeforeRange", 0, "", "100000000", &kNoName},
                      OrderCase{"HashBeforeRange", 0, "#1", "100000000", &kHash},
                      OrderCase{"HashAlone", 3, "#", "5", &kHash},
                      OrderCase{"HashOnFullList", 48, "#1", "5", &kFull}),
    [](const auto& info) { return std::string(info.param.label); });

// Only a leading # is refused: in " #1" the space comes first and the name passes, so no trimming
// happens before the check.
TEST_F(LineRulesTest, HashInsideANameIsAllowed) {
    EXPECT_EQ(rules.AddChoice("No.#1", "5").kind, ChoiceOutcome::Appended);
    EXPECT_EQ(rules.AddChoice(" #1", "5").kind, ChoiceOutcome::Appended);
}

// PickChoice returns the name and the price formatted with two decimals and stores the index in
// m_selected. Adding the marked item's name then replaces it in place with no question, keeps the
// count and resets the mark to -1.
TEST_F(LineRulesTest, PickedSubItemIsReplacedWithoutAsking) {
    FillNumbered(4);
    const auto picked = rules.PickChoice(2);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, "A2");
    EXPECT_EQ(picked->price, "102.00");
    EXPECT_EQ(rules.m_selected, 2);

    const ChoiceOutcome outcome = rules.AddChoice("A2", "7.5");
    EXPECT_EQ(outcome.kind, ChoiceOutcome::Replaced);
    EXPECT_EQ(outcome.index, 2);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(Items()[2], (SubItem{"A2", 7.5}));
    EXPECT_EQ(rules.m_group.choiceCount, 4);
    EXPECT_EQ(rules.m_selected, -1);
}

// The name matches index 2 while index 1 is marked, so AddChoice asks with a Yes/No box. No gives
// Declined and leaves both list and mark as they were. Yes replaces index 2 and clears the mark.
TEST_F(LineRulesTest, SameNameUnpickedAsksAndNoChangesNothing) {
    FillNumbered(4);
    rules.PickChoice(1);
    const Line before = rules.m_group;
    platform.SetNextAnswer(Button::No);
    const ChoiceOutcome outcome = rules.AddChoice("A2", "7.5");
    EXPECT_EQ(outcome.kind, ChoiceOutcome::Declined);
    EXPECT_EQ(platform.messages,
              (std::vector<FakePlatform::Message>{{kOverwrite, Button::Yes | Button::No}}));
    EXPECT_EQ(rules.m_group, before);
    EXPECT_EQ(rules.m_selected, 1);

    platform.SetNextAnswer(Button::Yes);
    const ChoiceOutcome yes = rules.AddChoice("A2", "7.5");
    EXPECT_EQ(yes.kind, ChoiceOutcome::Replaced);
    EXPECT_EQ(yes.index, 2);
    EXPECT_EQ(Items()[2].price, 7.5);
    EXPECT_EQ(rules.m_selected, -1);
}

TEST_F(LineRulesTest, FirstOfTwoEqualNamesIsTheOneFound) {
    Fill({{"x", 1}, {"x", 2}});
    rules.PickChoice(1);  // the second "x": the search still finds the first, so it asks
    const ChoiceOutcome outcome = rules.AddChoice("x", "9");
    // Index 0 and prices {9, 2} show the replace hit the first "x" and the second kept its price.
    EXPECT_EQ(outcome.index, 0);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(Prices(), (std::vector<double>{9, 2}));
}

// The descending price sort leaves 3, 2, 1, and "d" lands at index 3 after them rather than at its
// place in price order.
TEST_F(LineRulesTest, AppendGoesLastWhateverTheSortLeft) {
    Fill({{"a", 1}, {"b", 3}, {"c", 2}});
    rules.SortByColumn(1);
    const ChoiceOutcome outcome = rules.AddChoice("d", "10");
    EXPECT_EQ(outcome.index, 3);
    EXPECT_EQ(Prices(), (std::vector<double>{3, 2, 1, 10}));
}

// DeleteChoice(1) removes index 1 and clears the mark even though index 3 was marked.
// DeleteChoice(-1) then removes the last of the three left, index 2. Neither shows a box.
TEST_F(LineRulesTest, DeleteTakesTheMarkedOrTheLastSubItem) {
    FillNumbered(4);
    rules.PickChoice(3);
    ChoiceOutcome outcome = rules.DeleteChoice(1);
    EXPECT_EQ(outcome.kind, ChoiceOutcome::Removed);
    EXPECT_EQ(outcome.index, 1);
    EXPECT_EQ(Prices(), (std::vector<double>{100, 102, 103}));
    EXPECT_EQ(rules.m_selected, -1);

    outcome = rules.DeleteChoice(-1);
    EXPECT_EQ(outcome.index, 2);
    EXPECT_EQ(Prices(), (std::vector<double>{100, 102}));
    EXPECT_TRUE(platform.messages.empty());
}

// With nothing to remove, even -1 gives Refused and one warning box.
TEST_F(LineRulesTest, DeleteOnEmptyListIsRefused) {
    const ChoiceOutcome outcome = rules.DeleteChoice(-1);
    EXPECT_EQ(outcome.kind, ChoiceOutcome::Refused);
    EXPECT_EQ(platform.messages,
              (std::vector<FakePlatform::Message>{{"削除できません", Button::Ok, Icon::Warning}}));
}

// PickChoice(-1) returns an empty result and keeps the earlier mark of 0.
TEST_F(LineRulesTest, PickWithoutMarkDoesNothing) {
    FillNumbered(2);
    rules.PickChoice(0);
    EXPECT_FALSE(rules.PickChoice(-1));
    EXPECT_EQ(rules.m_selected, 0);
}

// Equal keys end in the order the middle-pivot quicksort gives (traced by hand), not in their
// original order: that order is what gets saved.
TEST_F(LineRulesTest, PriceSortAlternatesAndKeepsTheQuicksortOrderOfEqualPrices) {
    // The first sort of a column is descending and sets the flag to 1; the next sort of the same
    // column is ascending and sets it to 0. Equal prices come out B, D then A, E, C, and ascending
    // gives E, C, A then B, D, so equal keys are neither stable nor simply reversed.
    Fill({{"A", 1}, {"B", 2}, {"C", 1}, {"D", 2}, {"E", 1}});
    rules.SortByColumn(1);
    EXPECT_EQ(Items(), (std::vector<SubItem>{{"B", 2}, {"D", 2}, {"A", 1}, {"E", 1}, {"C", 1}}));
    EXPECT_EQ(rules.m_priceDescending, 1);
    rules.SortByColumn(1);
    EXPECT_EQ(Items(), (std::vector<SubItem>{{"E", 1}, {"C", 1}, {"A", 1}, {"B", 2}, {"D", 2}}));
    EXPECT_EQ(rules.m_priceDescending, 0);
}

TEST_F(LineRulesTest, NameSortKeepsTheQuicksortOrderOfEqualNames) {
    // Descending by name puts the b's first, but prices 3, 1 show that the later "b" now leads,
    // while the a's keep 2, 4.
    Fill({{"b", 1}, {"a", 2}, {"b", 3}, {"a", 4}});
    rules.SortByColumn(0);
    EXPECT_EQ(Prices(), (std::vector<double>{3, 1, 2, 4}));
    EXPECT_EQ(rules.m_nameDescending, 1);
}

// Sorting clears the mark. Each column has its own flag: the first name sort is descending
// although price was sorted just before, and the second price sort goes ascending while the name
// flag stays 1.
TEST_F(LineRulesTest, EachColumnKeepsItsOwnDirection) {
    Fill({{"b", 1}, {"c", 3}, {"a", 2}});
    rules.PickChoice(0);
    rules.SortByColumn(1);
    EXPECT_EQ(Prices(), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(rules.m_selected, -1);
    rules.SortByColumn(0);
    EXPECT_EQ(Prices(), (std::vector<double>{3, 1, 2}));  // c b a: descending first
    rules.SortByColumn(1);
    EXPECT_EQ(Prices(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(rules.m_nameDescending, 1);
    EXPECT_EQ(rules.m_priceDescending, 0);
}

// Even a single item flips the flag, so the next sort of that column goes ascending.
TEST_F(LineRulesTest, SortOfOneSubItemStillTurnsTheDirection) {
    Fill({{"a", 1}});
    rules.SortByColumn(0);
    EXPECT_EQ(rules.m_nameDescending, 1);
    EXPECT_EQ(Items(), (std::vector<SubItem>{{"a", 1}}));
}

// Two sorts give ascending name order. Uppercase B comes before lowercase, a prefix comes before
// its longer form, and the half-width kana goes with the single-byte names ahead of both two-byte
// names.
TEST_F(LineRulesTest, ShiftJisOrderPutsSingleBytesFirst) {
    Fill({{"あ", 1}, {"abc", 2}, {"ｱ", 3}, {"ab", 4}, {"B", 5}, {"ア", 6}});
    rules.SortByColumn(0);
    rules.SortByColumn(0);                                         // ascending
    EXPECT_EQ(Prices(), (std::vector<double>{5, 4, 2, 3, 1, 6}));  // B ab abc ｱ あ ア
}

// Own links the line to its own index, even at index 0. None sets -1. SameAsPrevious copies
// m_previousQuantityLink, and when that is -1 the link stays -1 and the display reports None.
TEST_F(LineRulesTest, QuantityModeSetsTheLinkAndTheDisplayFollows) {
    struct Case {
        int index, prev;
        QuantityMode mode;
        int link;
        std::optional<QuantityMode> shown;
    };
    const Case cases[] = {
        {3, 1, QuantityMode::Own, 3, QuantityMode::Own},
        {3, 1, QuantityMode::None, -1, QuantityMode::None},
        {3, 1, QuantityMode::SameAsPrevious, 1, QuantityMode::SameAsPrevious},
        {3, -1, QuantityMode::SameAsPrevious, -1, QuantityMode::None},
        {0, -1, QuantityMode::Own, 0, QuantityMode::Own},
    };
    // A fresh platform and LineRules per case keeps one case's link from leaking into the next.
    for (const Case& c : cases) {
        FakePlatform fake;
        LineRules r(fake);
        r.m_lineIndex = c.index;
        r.m_previousQuantityLink = c.prev;
        r.SetQuantityMode(c.mode);
        EXPECT_EQ(r.m_group.quantityLink, c.link);
        EXPECT_EQ(r.ShownQuantityMode(), c.shown);
    }
}

// Link 1 is neither the line's own index 4, the previous link 2 nor -1, so no mode can be shown
// and the optional is empty.
TEST_F(LineRulesTest, LinkMatchingNoChoiceShowsNone) {
    rules.m_lineIndex = 4;
    rules.m_previousQuantityLink = 2;
    rules.m_group.quantityLink = 1;
    EXPECT_FALSE(rules.ShownQuantityMode());
}

// CheckBeforeOk refuses first for a missing line name and then for an empty list, one warning
// each; once both are present it passes without a box, so exactly two boxes are recorded, in that
// order.
TEST_F(LineRulesTest, OkNeedsANameFirstThenSubItems) {
    EXPECT_FALSE(rules.CheckBeforeOk());
    rules.SetLineName("コース");
    EXPECT_FALSE(rules.CheckBeforeOk());
    FillNumbered(1);
    EXPECT_TRUE(rules.CheckBeforeOk());
    EXPECT_EQ(platform.messages,
              (std::vector<FakePlatform::Message>{
                  {"項目名を入力してください。", Button::Ok, Icon::Warning},
                  {"品名と価格を登録してください。", Button::Ok, Icon::Warning}}));
}

// Where the quantity field's rules and the 表示条件 apply, and why not elsewhere.
TEST(LineRulesWhere, RulesApplyOnlyWhereTheyCanStand) {
    struct Case {
        const char* what;
        int index;
        int link;
        int earlierChoices;  // choices of each earlier line
        const char* quantity;
        const char* condition;
    };
    const Case cases[] = {
        {"own field, earlier choices", 2, 2, 1, nullptr, nullptr},
        {"no field", 2, -1, 1, "数量入力を「有り」にすると設定できます。", nullptr},
        {"shares line 2's field", 2, 1, 1, "数量欄を共有する最初の項目で設定します。",
         "前の項目と同数のため、その条件に従います。"},
        {"first line", 0, 0, 0, nullptr, "最初の項目には付けられません。"},
        {"earlier lines empty", 2, 2, 0, nullptr, "前の項目に品名がありません。"},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        LineRules r{platform};
        r.m_lineIndex = c.index;
        r.m_group.quantityLink = c.link;
        r.m_earlierLines.resize(static_cast<std::size_t>(c.index));
        for (Line& line : r.m_earlierLines) {
            line.choiceCount = c.earlierChoices;
        }
        // Maps null to "-" so an allowed case and a reason compare as plain strings.
        const auto text = [](const char* reason) { return std::string(reason ? reason : "-"); };
        EXPECT_EQ(text(r.QuantityRulesBlocked()), text(c.quantity)) << c.what;
        EXPECT_EQ(text(r.ConditionBlocked()), text(c.condition)) << c.what;
    }
}

// SetQuantityRules is all or nothing. On success unit, bounds and tiers are all stored and no box
// is shown. On refusal the earlier tiers {{1,1}} remain and one box is shown. The range message is
// checked only where the unit is empty, since unit failures may speak otherwise.
TEST(LineRulesWhere, QuantityRulesAreTakenOrRefusedWhole) {
    const std::string refusal =
        "数量の範囲は0から99999までの整数で、左の数を右の数以下にしてください。";
    struct Case {
        const char* unit;
        const char* lowest;
        const char* highest;
        bool taken;
        int low = 0;
        int high = kHighestQuantity;
    };
    // Empty ends read as 0 and kHighestQuantity. The range is refused when low is above high,
    // negative, above 99999, or written with full-width digits, a decimal point or a leading
    // space.
    const Case cases[] = {
        {"ページ", "1", "50", true, 1, 50},
        {"", "", "", true},  // empty ends are the widest range
        {"枚", "7", "7", true, 7, 7},
        {"", "0", "99999", true},
        {"", "5", "3", false},
        {"", "-1", "3", false},
        {"", "0", "100000", false},
        {"", "１", "3", false},  // full-width digits
        {"", "1.5", "3", false},
        {"", " 1", "3", false},
        {"\t", "", "", false},                 // a control character in the unit
        {"12345678901234567", "", "", false},  // 17 bytes
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        LineRules r{platform};
        r.m_lineIndex = 1;
        r.m_group.quantityLink = 1;
        r.m_group.quantityDiscounts = {{1, 1}};
        const std::vector<QuantityDiscount> tiers = {{10, 5}};
        EXPECT_EQ(r.SetQuantityRules(c.unit, c.lowest, c.highest, tiers), c.taken) << c.lowest;
        if (c.taken) {
            EXPECT_EQ(r.m_group.unit, c.unit);
            EXPECT_EQ(r.m_group.lowestQuantity, c.low);
            EXPECT_EQ(r.m_group.highestQuantity, c.high);
            EXPECT_EQ(r.m_group.quantityDiscounts, tiers);
            EXPECT_TRUE(platform.messages.empty());
        } else {
            EXPECT_EQ(r.m_group.quantityDiscounts, (std::vector<QuantityDiscount>{{1, 1}}));
            ASSERT_EQ(platform.messages.size(), 1u) << c.lowest;
            if (c.unit[0] == '\0') {
                EXPECT_EQ(platform.messages[0].text, refusal) << c.lowest;
            }
        }
    }

    // A line without its own field drops them, whatever the fields say.
    FakePlatform platform;
    // With link -1, even a reversed range returns true, clears unit and tiers, and shows nothing.
    LineRules r{platform};
    r.m_lineIndex = 1;
    r.m_group.quantityLink = -1;
    r.m_group.unit = "枚";
    r.m_group.quantityDiscounts = {{10, 5}};
    EXPECT_TRUE(r.SetQuantityRules("ページ", "5", "3", {{2, 2}}));
    EXPECT_FALSE(r.m_group.HasPriceRules());
    EXPECT_TRUE(platform.messages.empty());
}

TEST(LineRulesWhere, AConditionNamesChosenChoicesOfAnEarlierLine) {
    // ConditionLines lists only earlier lines that have choices: entry 0 keeps its default count
    // and is left out, entry 1 with three choices is listed.
    FakePlatform platform;
    LineRules r{platform};
    r.m_lineIndex = 2;
    r.m_group.quantityLink = -1;
    r.m_earlierLines.resize(2);
    r.m_earlierLines[1].choiceCount = 3;  // line 1 has none, so it cannot be named
    EXPECT_EQ(r.ConditionLines(), std::vector<int>{1});

    EXPECT_TRUE(r.SetCondition(1, {2, 0}));
    EXPECT_EQ(r.m_group.showIfLine, 1);
    EXPECT_EQ(r.m_group.showIfChoices, (std::vector<int>{0, 2}));
    for (const auto& [line, choices] : std::vector<std::pair<int, std::vector<int>>>{
             {1, {}}, {1, {3}}, {1, {1, 1}}, {0, {0}}, {2, {0}}}) {
        EXPECT_FALSE(r.SetCondition(line, choices)) << line;
    }
    EXPECT_EQ(r.m_group.showIfChoices, (std::vector<int>{0, 2}));
    ASSERT_EQ(platform.messages.size(), 5u);
    EXPECT_EQ(platform.messages[0].text, "表示条件の品名を1つ以上選んでください。");

    // Taken together, a refused condition leaves the quantity rules as they were, too.
    r.m_group.quantityLink = 2;
    // SetRules takes quantity rules and condition together: an empty choice list refuses both, so
    // the unit stays empty; with {1} both are stored.
    EXPECT_FALSE(r.SetRules("枚", "1", "9", {}, 1, {}));
    EXPECT_TRUE(r.m_group.unit.empty());
    EXPECT_EQ(r.m_group.showIfLine, 1);
    EXPECT_TRUE(r.SetRules("枚", "1", "9", {}, 1, {1}));
    EXPECT_EQ(r.m_group.unit, "枚");
    r.m_group.quantityLink = -1;

    // Line -1 clears the condition and ignores the choices given.
    EXPECT_TRUE(r.SetCondition(-1, {0}));
    EXPECT_EQ(r.m_group.showIfLine, -1);
    EXPECT_TRUE(r.m_group.showIfChoices.empty());
    // Sharing the field of the line before, the line follows that line's condition.
    r.m_group.quantityLink = 1;
    // It still returns true although nothing is stored.
    EXPECT_TRUE(r.SetCondition(1, {0}));
    EXPECT_EQ(r.m_group.showIfLine, -1);
}

}  // namespace
