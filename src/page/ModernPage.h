#pragma once

#include <string>

#include "document/SheetDocument.h"

// The modern estimate page of data: UTF-8 HTML5 for today's browsers, lines ending in LF. With
// embed, only the estimate block that an owner pastes into a page of their own (pure ASCII).
std::string ModernPageText(const Sheet& data, bool embed);
