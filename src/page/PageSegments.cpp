/*
 * Collects page text in up to MAX_PAGE_SEGMENTS strings: each Add moves to the next one until the
 * limit, then extends the last; WriteTo writes them in order.
 */
#include "page/PageSegments.h"

std::string& PageSegments::Add(std::string_view text) {
    if (m_count < MAX_PAGE_SEGMENTS) {
        ++m_count;
    }
    std::string& segment = m_segments[m_count - 1];
    segment.append(text);
    return segment;
}

void PageSegments::WriteTo(std::FILE* stream) const {
    for (int i = 0; i < m_count; ++i) {
        const std::string& segment = m_segments[i];
        std::fwrite(segment.data(), 1, segment.size(), stream);
    }
}
