
namespace {

// The reader's seed files with rules: the one as written re-saves byte for byte, the one made
// by hand reads and its save is stable.
TEST(QmkRules, SeedFilesWithRulesRead) {
    const std::string corpus = std::string(QMAKER_FIXTURES) + "/../fuzz/corpus/";
    const std::string written = ReadFile(corpus + "rules.qmk");
    Sheet sheet;
    ASSERT_EQ(ReadQmk(written, sheet), QmkReadResult::ok);
    EXPECT_TRUE(sheet.lines[3].showIfLine == 0 && sheet.lines[4].unit == "か月");
    EXPECT_EQ(WriteQmk(sheet), written);

    Sheet byHand;
    ASSERT_EQ(ReadQmk(ReadFile(corpus + "rules_by_hand.qmk"), byHand), QmkReadResult::ok);
    EXPECT_EQ(byHand.minimumCharge, 3000);
    EXPECT_EQ(byHand.lines[0].lowestQuantity, 100);
    Sheet again;
    ASSERT_EQ(ReadQmk(WriteQmk(byHand), again), QmkReadResult::ok);
    EXPECT_EQ(again, byHand);
}

}  // namespace
