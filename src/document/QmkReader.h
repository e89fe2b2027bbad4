#pragma once

#include <string_view>

#include "document/Sheet.h"

enum class QmkReadResult {
    ok,
    broken,  // "ファイルが壊れています"
    notQmk,  // "クオレットくんメーカーのファイルではありません"
};

// Reads the text of a .qmk file into data, which should start as a new, empty estimate. Only
// when the result is ok does data hold the whole file; otherwise it holds what was read so far.
QmkReadResult ReadQmk(std::string_view text, Sheet& data);
