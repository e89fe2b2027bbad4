#pragma once

#include <array>
#include <string>

#include "page/PageSegments.h"

// The scratch buffer of one page: formats numbers for the page, independent of the process
// locale.
class PageScratch {
  public:
    // Appends price as "%-.2f" formats it: fixed point, two decimals, no padding or grouping.
    void AppendPrice(std::string& out, double price);
    // Appends a decimal integer.
    void AppendNumber(std::string& out, int number);

  private:
    std::array<char, PAGE_BUFFER_SIZE> m_buffer;
};
