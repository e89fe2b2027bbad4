#pragma once

#include <optional>
#include <string_view>

// Takes the lines of a text file that carry data: the text is cut at every CR and every LF
// byte, so CR LF and LF-only files read alike; empty lines and lines whose first byte is '#'
// (comments) are passed over wherever they stand.
class LineScanner {
  public:
    explicit LineScanner(std::string_view text) : m_rest(text) {}

    // The next data line, without its line end; empty at the end of the text (a data line is
    // never empty).
    std::string_view NextDataLine();

  private:
    std::string_view m_rest;
};

// Formatted-input scanning of one line, always in the C locale's terms whatever the process
// locale is. White space means blank, tab, vertical tab and form feed.

// Matches the literal pattern from the line's first byte on; a blank in the pattern matches any
// run of white space in the line, also an empty one. The rest of the line after the match, or
// nothing when the line does not match.
std::optional<std::string_view> MatchKey(std::string_view line, std::string_view pattern);

// An optionally signed decimal integer after optional white space; text after it is ignored.
// Nothing when there is no number or it does not fit 32 bits.
std::optional<int> ScanInt(std::string_view text);

// An optionally signed, finite decimal number with optional fraction and exponent after optional
// white space; text after it is ignored. "nan", "inf" and hexadecimal forms are no numbers.
// Negative zero reads as zero.
std::optional<double> ScanDecimal(std::string_view text);

// The first run of non-white-space bytes after optional white space; empty when there is none.
std::string_view ScanWord(std::string_view text);

// A whole field of half-width decimal digits (no sign, no blanks) in [low, high]: what the file
// writer writes and the editors' number fields take.
std::optional<int> Whole(std::string_view field, int low, int high);
