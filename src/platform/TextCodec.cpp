#include "platform/TextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace textcodec {
namespace {

// An iconv descriptor for one direction, opened once per thread.
class Converter {
  public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) {
            ::iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts input; on a sequence it cannot take, calls onError(out), skips one input byte
    // and goes on when onError returns true, else gives up and returns false.
    template <typename OnError>
    bool Convert(std::string_view input, std::string& out, OnError onError) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            return false;
        }
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = ::iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
                if (!onError(out)) {
                    return false;
                }
                ++in;
                --inLeft;
                ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return true;
    }

  private:
    iconv_t m_cd;
};

}  // namespace

std::string ToUtf8(std::string_view cp932) {
    thread_local Converter decoder("UTF-8", "CP932");
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    decoder.Convert(cp932, out, [](std::string& o) {
        o += "\xEF\xBF\xBD";  // U+FFFD
        return true;
    });
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
    // ASCII is the same bytes in both (the backslash and the tilde included, as the converter
    // maps them); most pasted rows are, and the converter's set-up per call would dominate.
    if (std::ranges::all_of(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(utf8);
    }
    thread_local Converter encoder("CP932", "UTF-8");
    std::string out;
    out.reserve(utf8.size());
    if (!encoder.Convert(utf8, out, [](std::string&) { return false; })) {
        return std::nullopt;
    }
    return out;
}

bool RoundTrips(std::string_view cp932) {
    const std::string utf8 = ToUtf8(cp932);
    const auto back = FromUtf8(utf8);
    return back && *back == cp932;
}

}  // namespace textcodec
