#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

inline constexpr int MAX_PAGE_SEGMENTS = 256;
inline constexpr std::size_t PAGE_BUFFER_SIZE = 2048;

// The page in memory before it is written: an ordered table of text segments whose
// concatenation is the page. Segments grow as needed, so no name or price list is ever cut.
class PageSegments {
  public:
    // Starts the next segment with text and returns it for further appending. The largest page
    // needs far fewer segments than the table holds; should it ever fill, the text joins the last
    // segment, which keeps the page whole.
    std::string& Add(std::string_view text = {});

    int Count() const { return m_count; }
    const std::string& operator[](int index) const { return m_segments[index]; }

    // Writes every segment whole, in order, with nothing between them. Write results are left
    // for the caller to find in the stream's error flag.
    void WriteTo(std::FILE* stream) const;

  private:
    std::array<std::string, MAX_PAGE_SEGMENTS> m_segments;
    int m_count = 0;
};
