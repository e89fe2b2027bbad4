/*
 * Tests how spreadsheet and CSV clipboard text becomes choices. ParsePastedChoices splits UTF-8
 * text into rows numbered from 1. It accepts each row with a Shift_JIS name and a price, or
 * refuses it with the same reason a single add gives, and a table of cases drives that check.
 * LineRules::PasteChoices applies the parse to a Line: it asks one question through the
 * FakePlatform when names already exist, stops at kMaxChoices and shows one summary message.
 * CopyChoices writes text that pastes back into the same Line.
 */
#include "ui/rules/ChoicePaste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"
#include "ui/rules/LineRules.h"

namespace {

// Clipboard text is UTF-8 whatever the literals of this file compile to.
std::string U8(const char8_t* text) {
    // A char8_t literal holds UTF-8 bytes whatever the source encoding; the cast views those same
    // bytes as char so they build a std::string.
    return reinterpret_cast<const char*>(text);
}

// Row and Refusal keep only the fields that are compared, so whole vectors can be checked with the
// defaulted == in one EXPECT_EQ.
struct Row {
    int row;
    std::string name;  // Shift_JIS
    double price;
    bool operator==(const Row&) const = default;
};
struct Refusal {
    int row;
    std::string reason;  // Shift_JIS
    bool operator==(const Refusal&) const = default;
};
// When a comparison fails, gtest prints rows through these, showing only the row number and price,
// not the Shift_JIS text.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.row << ":" << r.price;
}
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.row;
}

struct PasteCase {
    const char* what;
    std::string text;
    std::vector<Row> accepted;
    std::vector<Refusal> refused;
};
// Each parameter shows up in test output by its what label.
void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.what;
}

class PasteTable : public testing::TestWithParam<PasteCase> {};

// Row numbers count every line of the text, blank ones included: in the blank-rows case, the
// accepted rows are 3 and 5.
TEST_P(PasteTable, SplitsRowsAndRefusesWithTheReasonsOfAdd) {
    const PasteCase& c = GetParam();
    const PastedChoices result = ParsePastedChoices(c.text);
    std::vector<Row> accepted;
    for (const PastedChoice& p : result.accepted) {
        accepted.push_back({p.row, p.name, p.price});
    }
    std::vector<Refusal> refused;
    for (const RefusedChoice& r : result.refused) {
        refused.push_back({r.row, r.reason});
    }
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(refused, c.refused);
}

// In the Excel case the fourth cell is quoted and holds a line break, so it stays one row and is
// refused for a control character. In the checks of add, row 8's x is accepted because row 4's x
// was refused and does not count. Row 9's x then repeats row 8 and is refused as a duplicate.
INSTANTIATE_TEST_SUITE_P(
    Clipboards, PasteTable,
    testing::Values(
        // Excel: tab-separated, CR LF after every row, a cell with a line break or a quote at
        // its start quoted with the quotes doubled, currency cells as shown.
        PasteCase{"Excel",
                  U8(u8"松\t¥5,000\r\n竹\t3000\r\n\"梅 \"\"特\"\"\"\t\"1,200\"\r\n"
                     u8"\"二行\nの名前\"\t100\r\n"),
                  {{1, "松", 5000}, {2, "竹", 3000}, {3, "梅 \"特\"", 1200}},
                  {{4, "品名に改行やタブなどの制御文字は使えません。"}}},
        // LibreOffice Calc on Linux: LF rows, 円 and full-width digits as typed, a stray
        // quote inside a cell left alone.
        PasteCase{"LibreOffice",
                  U8(u8"桜\t1,000円\n菊\t１２００．５\n5\"型\t￥ 80\n"),
                  {{1, "桜", 1000}, {2, "菊", 1200.5}, {3, "5\"型", 80}},
                  {}},
        // A copied name ending in a quote and a comma is still a spreadsheet's row.
        PasteCase{"doubled quote before a comma", U8(u8"\"a\"\",\"\t5\r\n"), {{1, "a\",", 5}}, {}},
        PasteCase{"CSV with quoted thousands",
                  U8(u8"鶴,\"1,500\"\r\n亀,800\r\n\"A,B\",9"),
                  {{1, "鶴", 1500}, {2, "亀", 800}, {3, "A,B", 9}},
                  {}},
        PasteCase{"blank rows and a missing price",
                  U8(u8"\r\n\r\nただの名前\r\n\t\r\n次\t7\t余分な列\r\n"),
                  {{3, "ただの名前", 0}, {5, "次", 7}},
                  {}},
        PasteCase{"checks of add",
                  U8(u8"品名\t価格\n#見出し\t1\n\t5\nx\t1.2.3\ny\t1.234\nz\t100000000\n"
                     u8"w\t1,00\nx\t2\nx\t3\n"),
                  {{8, "x", 2}},
                  {{1, "価格に半角数字以外の文字は入力できません。"},
                   {2, "品名の先頭に#は使えません。"},
                   {3, "品名を入力してください"},
                   {4, "エラー。小数点が2つあります。"},
                   {5, "小数点以下は２位までです。"},
                   {6, "価格の範囲オーバー"},
                   {7, "価格に半角数字以外の文字は入力できません。"},
                   {9, "同じ品名が前の行にあります。"}}},
        PasteCase{"code page 932, control characters and 48 bytes",
                  U8(u8"\U0001F600\t5\n"
                     u8"あいうえおかきくけこさしすせそたちつてとなにぬねの\t5\n"
                     u8"あいうえおかきくけこさしすせそたちつてとなにぬね\t5\n"
                     u8"鈴\a音\t5\n"),
                  {{3, "あいうえおかきくけこさしすせそたちつてとなにぬね", 5}},
                  {{1, "品名にShift_JISで表せない文字があります。"},
                   {2, "品名は48バイト(全角24文字)までです。"},
                   {4, "品名に改行やタブなどの制御文字は使えません。"}}}));

class PasteIntoEditor : public testing::Test {
  protected:
    void SetUp() override {
        // Each test starts from two choices, 松 at 100 and 竹 at 200, held by a LineRules that
        // reports through the fake platform.
        rules.m_group.choiceCount = 2;
        rules.m_group.choices[0].name = "松";
        rules.m_group.choices[0].price = 100;
        rules.m_group.choices[1].name = "竹";
        rules.m_group.choices[1].price = 200;
    }
    FakePlatform platform;
    LineRules rules{platform};
};

// 松 and 竹 are known, 梅 is new and #x is refused. Cancel to the one question leaves the Line as it
// was. No adds only 梅 and skips the two known names. The third run is unscripted, so the fake
// answers Yes and all three are replaced, since 梅 now exists.
TEST_F(PasteIntoEditor, OneQuestionForKnownNamesAndAllOrNothing) {
    const std::string text = U8(u8"松\t1000\n梅\t300\n竹\t2000\n#x\t1\n");
    const Line before = rules.m_group;

    platform.SetNextAnswer(Button::Cancel);
    EXPECT_TRUE(rules.PasteChoices(text).cancelled);
    EXPECT_EQ(rules.m_group, before);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, Button::Yes | Button::No | Button::Cancel);

    platform.SetNextAnswer(Button::No);
    PasteOutcome skipped = rules.PasteChoices(text);
    EXPECT_EQ(skipped.added, 1);
    EXPECT_EQ(skipped.skipped, 2);
    EXPECT_EQ(rules.m_group.choices[0].price, 100);
    EXPECT_EQ(rules.m_group.choices[2].name, "梅");
    EXPECT_EQ(platform.messages.back().text,
              "1行を追加しました。\n2行は同じ品名があるので飛ばしました。\n"
              "1行は貼り付けられませんでした。\n4行目「#x」: 品名の先頭に#は使えません。");

    platform.messages.clear();
    PasteOutcome replaced = rules.PasteChoices(text);  // Yes: 梅 is known now too
    EXPECT_EQ(replaced.replaced, 3);
    EXPECT_EQ(replaced.added, 0);
    EXPECT_EQ(rules.m_group.choiceCount, 3);
    EXPECT_EQ(rules.m_group.choices[0].price, 1000);
    EXPECT_EQ(rules.m_group.choices[1].price, 2000);
    EXPECT_EQ(platform.messages.size(), 2u);  // the question and the end message

    const Line full = rules.m_group;
    // A paste in which every row is refused leaves the Line as it was and counts one refusal.
    EXPECT_EQ(rules.PasteChoices(U8(u8"#a\t1\n")).refused, 1);
    EXPECT_EQ(rules.m_group, full);
}

TEST_F(PasteIntoEditor, StopsAtFortyEightAndNamesTheFirstRefusedRows) {
    std::string text;
    // Two choices exist, so only 46 of 60 rows fit under kMaxChoices (48), and rows 47 to 60 (14
    // rows) are refused. The message names five refused rows (47 to 51), then "ほか9行" for the
    // remaining 14 − 5 = 9.
    for (int i = 1; i <= 60; ++i) {
        text += "n" + std::to_string(i) + "\t" + std::to_string(i) + "\r\n";
    }
    const PasteOutcome outcome = rules.PasteChoices(text);
    EXPECT_EQ(outcome.added, 46);
    EXPECT_EQ(outcome.refused, 14);
    EXPECT_EQ(rules.m_group.choiceCount, kMaxChoices);
    EXPECT_EQ(rules.m_group.choices[47].name, "n46");
    const std::string& message = platform.messages.back().text;
    EXPECT_TRUE(
        message.starts_with("46行を追加しました。\n14行は貼り付けられませんでした。\n"
                            "47行目「n47」: 品名は48個までです。"))
        << message;
    EXPECT_TRUE(message.ends_with("\nほか9行")) << message;
}

// A hostile clipboard: the message quotes a huge name only from its start, a name after a
// hundred thousand rows is still found again, and the list still stops at 48.
TEST_F(PasteIntoEditor, HugeCellsAndRowCountsGiveShortMessages) {
    const std::string huge(2'000'000, 'x');
    std::string kanji;
    for (int i = 0; i < 100'000; ++i) {
        kanji += U8(u8"漢");
    }
    // Rows 1 to 5 are refused with huge names, 100,000 short rows follow, and r5 comes again at
    // the end as a duplicate. Each quoted name is cut at 48 bytes and followed by …, for example
    // "#" plus 47 x, or 24 double-byte 漢.
    std::string text = "#" + huge + "\t1\n" + huge + "\t1\n" + huge + "\t\n" + kanji + "\t1\n" +
                       huge + "\t1.234\n";
    for (int i = 0; i < 100'000; ++i) {
        text += "r" + std::to_string(i) + "\t1\n";
    }
    text += "r5\t1\n";
    const PasteOutcome outcome = rules.PasteChoices(text);
    EXPECT_EQ(outcome.added, 46);
    // Worked count: 5 early refusals + (100,000 − 46) rows that no longer fit + 1 duplicate =
    // 99,960, of which 5 are named and 99,955 summed up.
    EXPECT_EQ(outcome.refused, 5 + 100'000 - 46 + 1);
    const std::string x48(48, 'x');
    const std::string tooLong = "」: 品名は48バイト(全角24文字)までです。\n";
    EXPECT_EQ(platform.messages.back().text,
              "46行を追加しました。\n99960行は貼り付けられませんでした。\n"
              "1行目「#" +
                  std::string(47, 'x') +
                  "…」: 品名の先頭に#は使えません。\n"
                  "2行目「" +
                  x48 + "…" + tooLong + "3行目「" + x48 + "…" + tooLong +
                  "4行目「漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢…" + tooLong + "5行目「" +
                  x48 + "…」: 小数点以下は２位までです。\nほか99955行");
}

TEST_F(PasteIntoEditor, CopyPastesBackAndRowsMove) {
    rules.m_group.choices[1].name = "竹\"上\"";
    rules.m_group.choices[1].price = 12.5;
    // An empty selection copies every row, {1} copies row 1 only. A name with quotes is quoted
    // with its quotes doubled; 12.5 copies as 12.50 while a whole 100 stays 100.
    EXPECT_EQ(rules.CopyChoices({}), "松\t100\n\"竹\"\"上\"\"\"\t12.50\n");
    EXPECT_EQ(rules.CopyChoices({1}), "\"竹\"\"上\"\"\"\t12.50\n");

    const Line before = rules.m_group;
    LineRules other(platform);
    // The copy is Shift_JIS, so it goes through ToUtf8 like real clipboard text before a fresh
    // LineRules pastes it and must reproduce the Line exactly.
    other.PasteChoices(textcodec::ToUtf8(rules.CopyChoices({})));
    EXPECT_EQ(other.m_group, before);

    // MoveChoice returns the row's new index and moves m_selected with it. A move past either end
    // returns -1: with two rows, row 1 down or row 0 up both give -1.
    rules.m_selected = 0;
    EXPECT_EQ(rules.MoveChoice(0, 1), 1);
    EXPECT_EQ(rules.m_group.choices[1].name, "松");
    EXPECT_EQ(rules.m_selected, 1);
    EXPECT_EQ(rules.MoveChoice(1, 1), -1);
    EXPECT_EQ(rules.MoveChoice(0, -1), -1);
}

}  // namespace
