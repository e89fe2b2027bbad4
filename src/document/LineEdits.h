#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/QuantityLinks.h"
#include "document/Sheet.h"

// Whole-line edits of the main form: move, clear, and a line's clipboard forms. Each keeps the
// quantity links meaning what they meant (a line's own field, none, or the line before's) and
// the item count covering exactly the lines that should be on the page. Conditions follow the
// lines they name; one that can no longer stand (its line gone or no longer before it) is
// removed, and the edit says so by returning or setting conditionRemoved.

// Whether a line holds anything: a name or a choice.
bool LineHasContent(const Line& line);

// Whether line `from` may swap with line `to` (a neighbour): both exist, at least one holds
// something, and a move across the end of the lines in use brings a line that holds something
// (moving past an empty line there would leave an empty row on the page).
bool CanMoveLine(const Sheet& data, int from, int to);
// Swaps the two lines, content and quantity mode together, then repairs the links. Across the
// end of the lines in use, a line keeps being in use or not; the count then ends at the last
// line in use that holds something, so an empty line moved to the end leaves the page. False
// (and nothing changed) when CanMoveLine is false.
bool MoveLine(Sheet& data, int from, int to, bool* conditionRemoved = nullptr);

// Makes the line a never-set-up line; when the lines in use then end in empty lines, the count
// drops to the last line that holds something.
bool ClearLine(Sheet& data, int index);

// Puts line into place index (its quantity mode kept), raising the count to cover it; the count
// ends at the last line in use that holds something.
bool PasteLine(Sheet& data, int index, const Line& line, int lineIndexCopiedFrom);

// A line on the clipboard. The text is for people and spreadsheets: the line's name, then one
// choice a line with its name and price separated by a tab. The private form keeps everything,
// the quantity mode included.
// The clipboard format (a MIME type) of the private form.
inline constexpr char kLineClipboardFormat[] = "application/x-qmaker-line";
struct CopiedLine {
    Line line;
    int copiedFrom = 0;  // its index then: the quantity mode is relative to it
};
std::string LineAsText(const Line& line);
// The choices of rows (ascending; all of them when rows is empty) as spreadsheet rows: name, tab,
// price.
std::string ChoicesAsText(const Line& line, std::vector<int> rows = {});
std::string LineAsPrivateData(const Line& line, int index);
// Nothing when the bytes are not a line this program wrote.
std::optional<CopiedLine> LineFromPrivateData(const std::string& bytes);

// A text as one spreadsheet cell: quoted, its quotes doubled, when it holds a tab, a quote or a
// line break (Shift_JIS second bytes are never any of these).
std::string SpreadsheetField(const std::string& text);
// A price as spreadsheets take it: whole yen without decimals, else two decimals.
std::string PriceForClipboard(double price);
