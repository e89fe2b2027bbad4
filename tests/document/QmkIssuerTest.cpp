// Sheets with issuer settings (見積書の設定): their extension lines after the rules', each read
// strictly, and a sheet that has only them written as v1.1 too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Estimates.h"
#include "QmkTestFiles.h"
#include "document/QmkReader.h"
#include "document/QmkWriter.h"
#include "page/Page.h"

namespace {

using qmktest::ExampleData;
using qmktest::Join;

Issuer FullIssuer() {
    Issuer issuer;
    issuer.name = "株式会社サンプル, 制作部";
    issuer.address = "東京都千代田区1-2-3 ,サンプルビル";
    issuer.phone = "03-1234-5678";
    issuer.registrationNumber = "T0123456789012";
    issuer.validDays = 30;
    issuer.note = "振込手数料はご負担ください,,";
    return issuer;
}

const std::vector<std::string> kIssuerLines = {
    "issuer name,株式会社サンプル, 制作部",
    "issuer address,東京都千代田区1-2-3 ,サンプルビル",
    "issuer phone,03-1234-5678",
    "registration number,T0123456789012",
    "valid days,30",
    "note,振込手数料はご負担ください,,",
};

// The text of the example sheet with the given extension lines, as the writer puts them.
std::string WithExtensions(const std::vector<std::string>& lines) {
    std::string text = WriteQmk(ExampleData());
    // Replaces the first line, up to but not including its CRLF, with the v1.1 header, so the rest
    // of the text stays exactly as the writer made it.
    text.replace(0, text.find("\r\n"), "<quoletkun maker data format v1.1>");
    const std::string end = "\r\n<__end__>\r\n";
    // The insertion point is just after the CRLF that ends the eighth block's last line, so the
    // count line and the extensions sit between that block and the empty line before "<__end__>".
    // The count comes from lines.size(), so a text built here never miscounts its own extensions.
    text.insert(text.size() - end.size(),
                "The number of extensions," + std::to_string(lines.size()) + "\r\n" + Join(lines));
    return text;
}

// The full issuer on the plain example must give the v1.0 text with a v1.1 header and the six
// issuer lines. It must read back to an equal sheet and write again to the same bytes.
TEST(QmkIssuer, IssuerSettingsAloneMakeAVersionOneOneFileThatReadsBackByteForByte) {
    Sheet sheet = ExampleData();
    sheet.issuer = FullIssuer();
    const std::string text = WriteQmk(sheet);
    EXPECT_EQ(text, WithExtensions(kIssuerLines));
    Sheet back;
    ASSERT_EQ(ReadQmk(text, back), QmkReadResult::ok);
    EXPECT_EQ(back, sheet);
    EXPECT_EQ(WriteQmk(back), text);

    // Only the settings made are written, each on its own: the setting of each line, in order.
    using CopyOne = void (*)(Issuer&, const Issuer&);
    // Entry k copies only the field that kIssuerLines[k] writes, so this table and kIssuerLines
    // must keep the same order and the same size.
    const CopyOne kOneSetting[] = {
        [](Issuer& to, const Issuer& from) { to.name = from.name; },
        [](Issuer& to, const Issuer& from) { to.address = from.address; },
        [](Issuer& to, const Issuer& from) { to.phone = from.phone; },
        [](Issuer& to, const Issuer& from) { to.registrationNumber = from.registrationNumber; },
        [](Issuer& to, const Issuer& from) { to.validDays = from.validDays; },
        [](Issuer& to, const Issuer& from) { to.note = from.note; },
    };
    // Guards that pairing: a setting added to one table and not the other stops the test here,
    // before mismatched entries are compared.
    ASSERT_EQ(std::size(kOneSetting), kIssuerLines.size());
    for (std::size_t k = 0; k < kIssuerLines.size(); ++k) {
        SCOPED_TRACE(kIssuerLines[k]);
        Sheet one = ExampleData();
        // Starting from a sheet with no issuer settings and copying one field from FullIssuer, the
        // expected text has a count of 1 and only that line.
        kOneSetting[k](one.issuer, FullIssuer());
        EXPECT_EQ(WriteQmk(one), WithExtensions({kIssuerLines[k]}));
        Sheet read;
        ASSERT_EQ(ReadQmk(WriteQmk(one), read), QmkReadResult::ok);
        EXPECT_EQ(read, one);
    }

    // Issuer settings belong to the printed quote, not to its arithmetic: the sheet keeps the
    // page it asks for, and its classic page its bytes.
    EXPECT_FALSE(sheet.HasRules());
    EXPECT_EQ(PageKindOf(sheet), PageKind::classic);
    EXPECT_EQ(PageBytes(sheet), PageBytes(ExampleData()));
}

TEST(QmkIssuer, IssuerLinesFollowTheRules) {
    Sheet sheet = ExampleData();
    sheet.lines[0].unit = "個";
    sheet.baseFeeName = "基本料金";
    // Written as "1000.000000", with the six decimals the writer uses for prices.
    sheet.baseFee = 1000;
    sheet.issuer.name = "サンプル商店";
    sheet.issuer.validDays = 14;
    const std::string text = WriteQmk(sheet);
    EXPECT_NE(text.find("The number of extensions,4\r\nbase fee,基本料金,1000.000000\r\n"
                        "unit,0,個\r\nissuer name,サンプル商店\r\nvalid days,14\r\n\r\n<__end__>"),
              std::string::npos);
    Sheet back;
    ASSERT_EQ(ReadQmk(text, back), QmkReadResult::ok);
    EXPECT_EQ(back, sheet);
    EXPECT_EQ(WriteQmk(back), text);
}

TEST(QmkIssuer, IssuerLinesAreReadStrictly) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // Defaults to broken, so only the cases that must be accepted spell out their result.
        QmkReadResult result = QmkReadResult::broken;
    };
    // 128 bytes is the longest name accepted; the cases try one byte more on the name, the address
    // and the phone.
    const std::string bytes128(128, 'a');
    const std::string bytes256 = std::string(254, 'b') + "備";
    // The cases cover several rules. Byte limits are tried at their edges, and empty values are
    // refused. A tab is refused, while a single blank is a value. The registration number needs a
    // capital T and exactly 13 digits. Valid days run from 1 to 365, and unlike the base section's
    // numbers, no text may follow. Issuer lines come in a fixed order, each at most once, only
    // after any rule lines, and an unknown issuer key is refused.
    const Case cases[] = {
        {"a name of 128 bytes", {"issuer name," + bytes128}, QmkReadResult::ok},
        {"a name of 129 bytes", {"issuer name," + bytes128 + "a"}},
        {"an address of 129 bytes", {"issuer address," + bytes128 + "a"}},
        {"a phone of 129 bytes", {"issuer phone," + bytes128 + "a"}},
        {"a note of 256 bytes", {"note," + bytes256}, QmkReadResult::ok},
        {"a note of 257 bytes", {"note," + bytes256 + "a"}},
        {"an empty name", {"issuer name,"}},
        {"an empty note", {"note,"}},
        {"a tab in the phone", {"issuer phone,03\t1234"}},
        {"a blank-only name", {"issuer name, "}, QmkReadResult::ok},
        {"a number without its T", {"registration number,0123456789012"}},
        {"a lower-case t", {"registration number,t0123456789012"}},
        {"twelve digits", {"registration number,T012345678901"}},
        {"fourteen digits", {"registration number,T01234567890123"}},
        {"a letter among the digits", {"registration number,T01234567890a2"}},
        {"an empty number", {"registration number,"}},
        {"365 days", {"valid days,365"}, QmkReadResult::ok},
        {"366 days", {"valid days,366"}},
        {"0 days", {"valid days,0"}},
        {"negative days", {"valid days,-5"}},
        {"days with a unit", {"valid days,30日"}},
        {"out of order", {"note,a", "issuer name,b"}},
        {"said twice", {"issuer name,a", "issuer name,b"}},
        {"before a rule", {"issuer name,a", "minimum charge,1000.000000"}},
        {"after a rule", {"minimum charge,1000.000000", "issuer name,a"}, QmkReadResult::ok},
        {"an unknown issuer line", {"issuer mail,a@example.com"}},
    };
    // Each case differs from a good file only in its extension lines, so the expected result comes
    // from those lines alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet data;
        EXPECT_EQ(ReadQmk(WithExtensions(c.lines), data), c.result);
    }
}

// The writer leaves out what the reader would refuse; nothing left keeps the file v1.0.
TEST(QmkIssuer, SettingsThatCannotStandAreNotWritten) {
    Sheet sheet = ExampleData();
    // Every field gets a value the reader would refuse: a 129-byte name, a line break in the
    // phone, a short number, 366 days and an over-long note.
    sheet.issuer.name = std::string(129, 'a');
    sheet.issuer.phone = "03\r\n1234";
    sheet.issuer.registrationNumber = "T123";
    sheet.issuer.validDays = 366;
    sheet.issuer.note = std::string(257, 'n');
    // With each of them dropped, nothing is left, and the writer gives the same v1.0 bytes as for
    // the plain example.
    EXPECT_EQ(WriteQmk(sheet), WriteQmk(ExampleData()));

    // One acceptable field then gives v1.1 with exactly that line, so refused fields are left out
    // one by one rather than dropping the whole issuer.
    sheet.issuer.address = "大阪市";
    EXPECT_EQ(WriteQmk(sheet), WithExtensions({"issuer address,大阪市"}));
}

// The reader's seed file with issuer settings re-saves byte for byte.
TEST(QmkIssuer, SeedFileWithIssuerSettingsReads) {
    // The file is found relative to the fixtures directory, in the fuzzer's corpus, so the same
    // bytes serve as a fuzz seed and as this test's input.
    const std::string written =
        ReadFile(std::string(QMAKER_FIXTURES) + "/../fuzz/corpus/issuer.qmk");
    Sheet sheet;
    ASSERT_EQ(ReadQmk(written, sheet), QmkReadResult::ok);
    // A registration number that was really read, with no rules, so this seed is a v1.1 file made
    // by issuer lines alone.
    EXPECT_EQ(sheet.issuer.registrationNumber, "T1234567890123");
    EXPECT_FALSE(sheet.HasRules());
    EXPECT_EQ(WriteQmk(sheet), written);
}

}  // namespace
