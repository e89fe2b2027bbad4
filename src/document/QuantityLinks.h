#pragma once

#include "document/Sheet.h"

// Repairs the quantity links of the lines in use so that every sharing line points at the owner
// of the field that the line before it uses.
void NormalizeQuantityLinks(Sheet& data);
