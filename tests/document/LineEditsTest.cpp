/*
 * Exercises the whole-line edits on a sheet: moving a line up or down, clearing, pasting, and the
 * clipboard forms. A quantity link is an index: a link equal to the line's own index is its own
 * quantity field, a smaller index shares that line's field, and -1 means none. The tests check
 * that links follow the lines they point to and that lineCount, the number of lines on the page,
 * grows and shrinks as lines come into and leave use. The private clipboard form must round-trip a
 * whole line and refuse anything the editor itself would refuse.
 */
#include "document/LineEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sheet described line by line: "" is a never-set-up line, any other text names a line with
// one choice; links[i] is line i's quantity link.
Sheet MakeSheet(int count, const std::vector<std::string>& names, const std::vector<int>& links) {
    // Lines past names.size() keep their defaults; links must be at least as long as names.
    Sheet data;
    data.lineCount = count;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Every listed line gets its link, even an empty one, so a case can set a link on a line
        // with no name.
        Line& line = data.lines[i];
        line.quantityLink = links[i];
        if (!names[i].empty()) {
            line.name = names[i];
            line.choiceCount = 1;
            line.choices[0].name = names[i] + "-choice";
            line.choices[0].price = 100;
        }
    }
    return data;
}

// Names of the first n lines, including empty ones past lineCount, so the tables can show lines
// kept off the page.
std::vector<std::string> Names(const Sheet& data, std::size_t n) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n; ++i) {
        names.push_back(data.lines[i].name);
    }
    return names;
}

// Quantity links of the first n lines, in the same order as Names.
std::vector<int> Links(const Sheet& data, std::size_t n) {
    std::vector<int> links;
    for (std::size_t i = 0; i < n; ++i) {
        links.push_back(data.lines[i].quantityLink);
    }
    return links;
}

// One edit and the sheet before and after. For 'c' only a is used; done is the expected result of
// the move.
struct LineCase {
    const char* what;
    char action;  // 'm' move from a to b, 'c' clear a
    int a;
    int b;
    int countBefore;
    std::vector<std::string> namesBefore;
    std::vector<int> linksBefore;
    bool done;
    int countAfter;
    std::vector<std::string> namesAfter;
    std::vector<int> linksAfter;
};

// Lets gtest print a failing row by its description instead of its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.what;
}

class LineTable : public testing::TestWithParam<LineCase> {};

TEST_P(LineTable, LinksAndCountFollowTheLines) {
    const LineCase& c = GetParam();
    Sheet data = MakeSheet(c.countBefore, c.namesBefore, c.linksBefore);
    const std::size_t n = c.namesBefore.size();
    // Clearing is not refused in these rows, so done stays true; ClearLine's own result is left to
    // the condition tests.
    bool done = true;
    if (c.action == 'm') {
        // CanMoveLine must predict MoveLine's result before the move is made.
        EXPECT_EQ(CanMoveLine(data, c.a, c.b), c.done);
        // Either way the whole sheet is checked afterwards: a refused move must change nothing.
        done = MoveLine(data, c.a, c.b);
    } else {
        ClearLine(data, c.a);
    }
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(data.lineCount, c.countAfter);
    EXPECT_EQ(Names(data, n), c.namesAfter);
    EXPECT_EQ(Links(data, n), c.linksAfter);
}

// Each row swaps line a with its neighbour b, or clears a. In the first row B owns field 1; after
// the swap it sits at 0, so its link becomes 0, and A keeps having none.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTable,
    testing::Values(LineCase{"plain swap keeps none and own",
                             'm',
                             0,
                             1,
                             2,
                             {"A", "B"},
                             {-1, 1},
                             true,
                             2,
                             {"B", "A"},
                             {0, -1}},
                    // B shares A's field; moved above A it has no line before it and so no
                    // quantity, while A keeps its own field in its new place.
                    LineCase{"sharing line moved to the top",
                             'm',
                             1,
                             0,
                             2,
                             {"A", "B"},
                             {0, 0},
                             true,
                             2,
                             {"B", "A"},
                             {-1, 1}},
                    // C shared B's field (which was A's run); after the move C still means "the
                    // line before", now A with its own field.
                    LineCase{"same as before means the new neighbour",
                             'm',
                             2,
                             1,
                             3,
                             {"A", "B", "C"},
                             {-1, 1, 1},
                             true,
                             3,
                             {"A", "C", "B"},
                             {-1, -1, 2}},
                    LineCase{"line in a run moved down",
                             'm',
                             1,
                             2,
                             4,
                             {"A", "B", "C", "D"},
                             {0, 0, 0, 0},
                             true,
                             4,
                             {"A", "C", "B", "D"},
                             {0, 0, 0, 0}},
                    LineCase{"last line in use past an empty line is refused",
                             'm',
                             1,
                             2,
                             2,
                             {"A", "B", ""},
                             {-1, -1, -1},
                             false,
                             2,
                             {"A", "B", ""},
                             {-1, -1, -1}},
                    LineCase{"line kept off the page moves into use",
                             'm',
                             2,
                             1,
                             2,
                             {"A", "B", "C"},
                             {-1, -1, 2},
                             true,
                             3,
                             {"A", "C", "B"},
                             {-1, 1, -1}},
                    LineCase{"empty last line in use swapped with the line after it",
                             'm',
                             2,
                             1,
                             2,
                             {"A", "", "C"},
                             {-1, -1, -1},
                             true,
                             2,
                             {"A", "C", ""},
                             {-1, -1, -1}},
                    LineCase{"two empty lines do not move",
                             'm',
                             3,
                             4,
                             2,
                             {"A", "B", "", "", ""},
                             {-1, -1, -1, -1, -1},
                             false,
                             2,
                             {"A", "B", "", "", ""},
                             {-1, -1, -1, -1, -1}},
                    LineCase{
                        "no line past the last", 'm', 7, 8, 8, {"A"}, {-1}, false, 8, {"A"}, {-1}},
                    // The emptied line ends up last in use: it leaves the page.
                    LineCase{"empty line moved down to the end of the lines in use",
                             'm',
                             1,
                             2,
                             3,
                             {"A", "", "C"},
                             {0, -1, 2},
                             true,
                             2,
                             {"A", "C", ""},
                             {0, 1, -1}},
                    LineCase{"line moved up into an emptied line before it",
                             'm',
                             4,
                             3,
                             5,
                             {"A", "B", "C", "", "E"},
                             {-1, -1, -1, -1, 4},
                             true,
                             4,
                             {"A", "B", "C", "E", ""},
                             {-1, -1, -1, 3, -1}},
                    LineCase{"empty line moved among lines in use keeps the count",
                             'm',
                             1,
                             2,
                             4,
                             {"A", "", "C", "D"},
                             {-1, -1, -1, -1},
                             true,
                             4,
                             {"A", "C", "", "D"},
                             {-1, -1, -1, -1}},
                    LineCase{"clearing the last line drops the count past empty lines",
                             'c',
                             3,
                             0,
                             4,
                             {"A", "", "", "D"},
                             {0, -1, -1, 3},
                             true,
                             1,
                             {"A", "", "", ""},
                             {0, -1, -1, -1}},
                    LineCase{"clearing a middle line keeps the count; sharing after it ends",
                             'c',
                             1,
                             0,
                             3,
                             {"A", "B", "C"},
                             {-1, 1, 1},
                             true,
                             3,
                             {"A", "", "C"},
                             {-1, -1, -1}},
                    LineCase{"clearing the only line empties the page",
                             'c',
                             0,
                             0,
                             1,
                             {"A"},
                             {0},
                             true,
                             0,
                             {""},
                             {-1}},
                    LineCase{"clearing a line off the page keeps the count",
                             'c',
                             3,
                             0,
                             2,
                             {"A", "B", "", "D"},
                             {-1, -1, -1, -1},
                             true,
                             2,
                             {"A", "B", "", ""},
                             {-1, -1, -1, -1}}));

// PasteLine(sheet, index, line, copiedFrom): copiedFrom is the index the line was copied at, so an
// owned link is moved to the new index.
TEST(LineEdits, PasteKeepsTheQuantityModeAndRaisesTheCount) {
    Sheet data = MakeSheet(1, {"A", "B"}, {0, 1});
    Line copied = data.lines[1];  // its own field at index 1
    // Pasted at 4, the line owns field 4, and the count rises to index + 1.
    PasteLine(data, 4, copied, 1);
    EXPECT_EQ(data.lineCount, 5);
    EXPECT_EQ(data.lines[4].name, "B");
    EXPECT_EQ(data.lines[4].quantityLink, 4);

    // Sharing pasted after a line with its own field shares that field; at the top it has
    // nothing to share.
    Line sharing = copied;
    sharing.quantityLink = 0;
    // At 1 the line before, A, owns field 0, so the pasted sharer shares 0.
    PasteLine(data, 1, sharing, 1);
    EXPECT_EQ(data.lines[1].quantityLink, 0);
    PasteLine(data, 0, sharing, 1);
    EXPECT_EQ(data.lines[0].quantityLink, -1);
    EXPECT_EQ(data.lineCount, 5);

    // An empty line pasted past the end puts no empty row on the page.
    PasteLine(data, 6, Line{}, 1);
    EXPECT_EQ(data.lineCount, 5);
}

TEST(LineEdits, ClipboardFormsCarryTheWholeLine) {
    Line line;
    line.name = "コース";
    line.choiceCount = 3;
    line.choices[0] = {"松", 5000};
    line.choices[1] = {"竹\"と\"梅", 1234.5};
    line.choices[2] = {"梅", 0.1};
    line.quantityLink = 2;

    // Name on the first line, then one choice per line as name, tab, price. Quotes in a name are
    // doubled and the name quoted. Prices with cents show two decimals, whole prices none.
    EXPECT_EQ(LineAsText(line), "コース\n松\t5000\n\"竹\"\"と\"\"梅\"\t1234.50\n梅\t0.10\n");

    // Round trip through the private form, copied at 2 and pasted at 2, so the owned link 2 comes
    // back as it was.
    const auto back = LineFromPrivateData(LineAsPrivateData(line, 2));
    ASSERT_TRUE(back.has_value());
    Sheet data;
    PasteLine(data, 2, back->line, back->copiedFrom);
    EXPECT_EQ(data.lines[2], line);

    // Refused: no text, a missing name, an unknown mode word, a choice without a tab, a negative
    // price or trailing characters, and a wrong header. Then the editor's own refusals: a leading
    // #, an empty choice name, control characters, an out-of-range price, and the last string.
    for (const char* bad :
         {"", "qmaker line 1\nown", "qmaker line 1\nmaybe\nx\n", "qmaker line 1\nnone\nx\nno tab\n",
          "qmaker line 1\nnone\nx\na\t-1\n", "qmaker line 1\nnone\nx\na\t12x\n", "other\nnone\nx\n",
          // What the editor would refuse must not come in this way either.
          "qmaker line 1\nnone\nx\n#a\t1\n", "qmaker line 1\nnone\nx\n\t1\n",
          "qmaker line 1\nnone\nx\na\r\t1\n", "qmaker line 1\nnone\nx\ra\n",
          "qmaker line 1\nnone\nx\na\t100000000\n", "qmaker line 1\nnone\nx\n\x81\t1\n"}) {
        EXPECT_FALSE(LineFromPrivateData(bad).has_value()) << bad;
    }
}

}  // namespace
