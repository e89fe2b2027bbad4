#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The SHA-256 digest of bytes.
std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

// A Content-Security-Policy hash source of bytes: 'sha256-' and the digest in base64.
std::string Sha256Source(std::string_view bytes);
