#pragma once

#include <string>

// Appends price as the pages write it, as "%-.2f" formats it in the C locale: fixed point, two
// decimals, no padding or grouping, whatever the process locale.
void AppendPagePrice(std::string& out, double price);
