#pragma once

#include <cstddef>

// Room for any double in fixed notation with six decimals (the largest has 309 digits).
inline constexpr std::size_t kFixedDecimalSize = 400;

// Writes value as "%f" does in the C locale (fixed notation, six decimals, rounded to nearest
// with ties to even), whatever the process locale is; returns the number of bytes written to
// out, which holds at least kFixedDecimalSize bytes.
std::size_t FormatFixed6(double value, char* out);
