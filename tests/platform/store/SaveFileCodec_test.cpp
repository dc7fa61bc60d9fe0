/*
 * Checks the codec that turns typed save values into JSON text and back, working on strings in
 * memory without touching a file. One test probes the nesting limit, one sends random values
 * through encoding and decoding and compares the predicted size, and one flips a bit in each byte
 * of a file to see that decoding refuses it. The random test uses a fixed seed, so a failing round
 * can be repeated.
 */
#include "platform/store/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using platform::SaveFileCodec;
using platform::SaveValue;
using platform::SaveValues;

namespace {

// Nested(3) gives "[[[]]]", so the depth is exactly the argument.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(SaveFileCodec, NestingIsLimitedToEightLevels) {
    std::string why;
    EXPECT_TRUE(SaveFileCodec::ParseJson(Nested(8), why).has_value());
    EXPECT_FALSE(SaveFileCodec::ParseJson(Nested(9), why).has_value());
    EXPECT_NE(why.find("nested"), std::string::npos);
    // Brackets inside strings, escaped quotes included, are text.
    EXPECT_TRUE(SaveFileCodec::ParseJson("[\"[[[[[[[[[[\\\"[[[[\"]", why).has_value()) << why;
}

// Picks one of the four types a save value can have here: int, bool, float or string.
SaveValue RandomValue(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 3);
    switch (kind(rng)) {
        case 0:
            // The generator yields 32 unsigned bits, so the conversion covers negative numbers as
            // well.
            return static_cast<int>(rng());
        case 1:
            return (rng() & 1) != 0;
        case 2: {
            // Building the float from raw bits also reaches negative zero and the tiniest values.
            // Infinities and NaN are drawn again, as JSON has no way to write them.
            float f;
            do {
                const uint32_t bits = rng();
                std::memcpy(&f, &bits, sizeof f);
            } while (!std::isfinite(f));
            return f;
        }
        default: {
            // Any code point but surrogates, encoded by hand.
            std::string s;
            for (int n = static_cast<int>(rng() % 6); n > 0; --n) {
                // The remainder is at most 0x10FFFF, the last Unicode code point.
                uint32_t cp = rng() % 0x110000;
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 'x';
                if (cp < 0x80) {
                    s += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    // 0xE9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
                    s += static_cast<char>(0xC0 | (cp >> 6));
                    s += static_cast<char>(0x80 | (cp & 0x3F));
                } else if (cp < 0x10000) {
                    // The same scheme with three bytes: 0x20AC becomes E2 82 AC.
                    s += static_cast<char>(0xE0 | (cp >> 12));
                    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                    s += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    s += static_cast<char>(0xF0 | (cp >> 18));
                    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                    s += static_cast<char>(0x80 | (cp & 0x3F));
                }
            }
            // Checks the encoding above, so that a mistake in it shows here and is not taken for a
            // fault of the codec.
            EXPECT_TRUE(SaveFileCodec::IsValidUtf8(s));
            return s;
        }
    }
}

TEST(SaveFileCodec, RandomFilesDecodeToWhatWasEncodedWithTheExactSize) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        SaveValues values;
        // Between 0 and 11 rounds, so a file without values is covered too. Keys can repeat, in
        // which case the later value wins; the checks below therefore use values.size().
        for (int n = static_cast<int>(rng() % 12); n > 0; --n) {
            values[std::string(1, static_cast<char>('a' + rng() % 26)) +
                   std::to_string(rng() % 100)] = RandomValue(rng);
        }
        const std::string bytes = SaveFileCodec::Encode(values);
        // FileSize sees just the number of entries and their total length, so whatever surrounds
        // and separates the entries must follow from the count alone.
        size_t entryBytes = 0;
        for (const auto& [k, v] : values) entryBytes += SaveFileCodec::EncodeEntry(k, v).size();
        ASSERT_EQ(SaveFileCodec::FileSize(values.size(), entryBytes), bytes.size()) << bytes;
        SaveValues back;
        std::string why;
        ASSERT_TRUE(SaveFileCodec::Decode(bytes, back, why)) << why << "\n" << bytes;
        ASSERT_EQ(back.size(), values.size());
        for (const auto& [k, v] : values) {
            // The type is compared first: a float such as 3.0 that came back as an int would make
            // std::get throw below.
            ASSERT_EQ(back.at(k).index(), v.index()) << k;
            if (const float* f = std::get_if<float>(&v)) {
                // Compares bits because == treats -0.0 and 0.0 as equal and would hide a lost
                // sign.
                ASSERT_EQ(std::memcmp(f, &std::get<float>(back.at(k)), sizeof(float)), 0) << *f;
            } else {
                ASSERT_EQ(back.at(k), v) << k;
            }
        }
    }
}

TEST(SaveFileCodec, EverySingleByteChangeIsCaughtAndOldFilesWithoutACheckStillLoad) {
    const SaveValues values{
        {"chapter", 3}, {"music", -5.0f}, {"name", std::string("ship")}, {"started", true}};
    const std::string bytes = SaveFileCodec::Encode(values);
    SaveValues back;
    std::string why;
    ASSERT_TRUE(SaveFileCodec::Decode(bytes, back, why)) << why;
    EXPECT_EQ(back, values);
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        // Flips the lowest bit. The chapter value '3' becomes '2', which is still well-formed, so
        // only the check over the contents can notice it.
        changed[i] = static_cast<char>(changed[i] ^ 1);
        EXPECT_FALSE(SaveFileCodec::Decode(changed, back, why)) << "byte " << i << ": " << changed;
    }

    // Version 1 with no check field. `back` held four values earlier, so the comparison below also
    // shows that none of them is left over.
    const std::string old =
        "{\"version\":1,\"values\":{\n\"chapter\":{\"type\":\"int\",\"value\":3}\n}}\n";
    ASSERT_TRUE(SaveFileCodec::Decode(old, back, why)) << why;
    EXPECT_EQ(back, (SaveValues{{"chapter", 3}}));
}

}  // namespace
