/*
 * Checks the textcodec functions that convert between code page 932 and UTF-8: ToUtf8 decodes,
 * FromUtf8 encodes and gives no value when a character has no code page 932 form, and RoundTrips
 * tells whether bytes survive decoding and encoding again. The cases cover empty text, plain
 * ASCII, double-byte and half-width characters, invalid input, and bytes that cannot be decoded.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, DecodesAndEncodesCodePage932) {
    struct Case {
        std::string cp932;
        std::string utf8;
    };
    // The last case has a trail byte equal to a backslash, so a byte-by-byte search for '\\' would
    // split that character.
    const Case cases[] = {
        {"", ""},
        {"abc,1.5", "abc,1.5"},
        {"\x83\x4E\x83\x49", "\xE3\x82\xAF\xE3\x82\xAA"},  // クオ
        {"\x81\x8F", "\xEF\xBF\xA5"},                      // full-width yen sign
        {"\xDA\xC3", "\xEF\xBE\x9A\xEF\xBE\x83"},          // half-width katakana ﾚﾃ
        {"\x83\x5C", "\xE3\x82\xBD"},                      // ソ: trail byte is a backslash
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textcodec::ToUtf8(c.cp932), c.utf8);
        EXPECT_EQ(textcodec::FromUtf8(c.utf8), c.cp932);
        // Every valid case must come back unchanged.
        EXPECT_TRUE(textcodec::RoundTrips(c.cp932));
    }
}

TEST(TextCodec, AsciiIsTheSameInBoth) {
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) {
        ascii += static_cast<char>(c);
    }
    EXPECT_EQ(textcodec::ToUtf8(ascii), ascii);
    EXPECT_EQ(textcodec::FromUtf8(ascii), ascii);
    // The appended character checks that the encoder still reads a double-byte character correctly
    // after a run of one-byte characters.
    EXPECT_EQ(textcodec::FromUtf8(ascii + "\xE3\x82\xBD"), ascii + "\x83\x5C");  // ソ after it
}

TEST(TextCodec, SaysWhenACharacterHasNoCodePage932Form) {
    EXPECT_EQ(textcodec::FromUtf8("\xF0\x9F\x98\x80"), std::nullopt);  // an emoji
    EXPECT_EQ(textcodec::FromUtf8("a\xC3\xA9"), std::nullopt);         // é
    // Invalid UTF-8 also gives no value instead of replacement bytes.
    EXPECT_EQ(textcodec::FromUtf8("\xFF"), std::nullopt);              // not UTF-8
}

TEST(TextCodec, ShowsUndecodableBytesAsReplacementAndKnowsTheyDoNotRoundTrip) {
    const std::string broken = "a\x81";  // a lead byte with nothing after it
    // The lone lead byte becomes U+FFFD, so encoding the result cannot give the input back.
    EXPECT_EQ(textcodec::ToUtf8(broken), "a\xEF\xBF\xBD");
    EXPECT_FALSE(textcodec::RoundTrips(broken));
    // Only the undecodable byte is replaced; the x after it decodes as usual.
    EXPECT_EQ(textcodec::ToUtf8("\xA0x"), "\xEF\xBF\xBDx");  // 0xA0 is unassigned
}

}  // namespace
