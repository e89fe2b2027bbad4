#pragma once

#include <string>

#include "document/Sheet.h"

// The modern estimate page of data: UTF-8 HTML5 for today's browsers, lines ending in LF. With
// embed, only the estimate block that an owner pastes into a page of their own (pure ASCII).
std::string ModernPageText(const Sheet& data, bool embed);

// The modern page of data.
inline std::string ModernPage(const Sheet& data) {
    return ModernPageText(data, false);
}

// The estimate block of data to embed in a page of the owner's own site.
inline std::string EmbedBlock(const Sheet& data) {
    return ModernPageText(data, true);
}
