/*
 * Exercises the JSON text form of a stored list, an object whose "target" member holds the array,
 * by encoding lists, decoding them back and feeding the decoder text it must refuse. RoundTrip
 * serves the tests that expect the same values back, while Decode and DecodeInto turn a run-time
 * kind into an element type, so one table can hold malformed text for several types. A refused
 * text must give a reason and leave the output list empty, even if the list held items before the
 * call. The closing test holds a second encoder, which writes into a reused buffer, to the text of
 * the first.
 */
#include "engine/store/JsonList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <span>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"

namespace game_like {

// A record of the kind the game stores, plugged in through nlohmann's own mechanism only.
struct Spot {
    std::string name;
    glm::vec3 position{};
    bool operator==(const Spot&) const = default;
};
// Defines to_json and from_json beside Spot, where argument-dependent lookup finds them, so it
// must stay in Spot's namespace. The generated reader throws on a missing member rather than
// keeping a default, which is why {"name":"Tree"} without a position counts as malformed further
// down.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Spot, name, position)

}  // namespace game_like

namespace {
using hex::DecodeTargetList;
using hex::EncodeTargetList;
using storetest::FloatBits;

template <class T>
std::vector<T> RoundTrip(const std::vector<T>& items) {
    // The checks here are EXPECT because ASSERT cannot stand in a function that returns a value.
    // After a failed decode the caller still gets a list, so callers that index into it assert its
    // size first.
    std::vector<T> out;
    std::string error;
    EXPECT_TRUE(DecodeTargetList(EncodeTargetList(items), out, &error)) << error;
    return out;
}

TEST(JsonListTest, EncodesTheTargetWrapper) {
    struct Case {
        std::string encoded;
        std::string expected;
    };
    // The texts pin the stored format byte for byte: whole floats keep their ".0", a quote inside
    // a text is escaped, and infinity becomes the string "Infinity" because JSON has no number for
    // it.
    const Case cases[] = {
        {EncodeTargetList(std::vector<int>{1, 2, 3}), R"({"target":[1,2,3]})"},
        {EncodeTargetList(std::vector<int>{}), R"({"target":[]})"},
        {EncodeTargetList(std::vector<float>{1.5f, -2.0f}), R"({"target":[1.5,-2.0]})"},
        {EncodeTargetList(std::vector<std::string>{"Tree", "a\"b"}), R"({"target":["Tree","a\"b"]})"},
        {EncodeTargetList(std::vector<glm::vec3>{{1, 2, 3}}), R"({"target":[{"x":1.0,"y":2.0,"z":3.0}]})"},
        {EncodeTargetList(std::vector<float>{std::numeric_limits<float>::infinity()}),
         R"({"target":["Infinity"]})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.encoded, c.expected);
}

TEST(JsonListTest, IntsAndTextRoundTrip) {
    const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    EXPECT_EQ(RoundTrip(ints), ints);
    // The last text is built with an explicit length of 3, as a plain literal would end at its
    // zero byte and test only "a". The bytes before it form one three-byte UTF-8 character.
    const std::vector<std::string> texts = {"", "Tree(Clone)", "\xe8\x9b\x87", "line\nbreak\ttab",
                                            std::string("a\0b", 3)};
    EXPECT_EQ(RoundTrip(texts), texts);
}

TEST(JsonListTest, FloatsRoundTripBitExact) {
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    const std::vector<float> back = RoundTrip(floats);
    ASSERT_EQ(back.size(), floats.size());
    // Bits are compared instead of values because -0.0f == 0.0f holds, so a lost sign would pass
    // an ordinary comparison.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(FloatBits(back[i]), FloatBits(floats[i])) << i;

    // NaN is tested apart since it never equals itself, and only its being a NaN is required, not
    // its exact bits. The 2.0f after it shows that the next element is still read correctly.
    const std::vector<float> withNaN = RoundTrip(std::vector<float>{std::nanf(""), 2.0f});
    ASSERT_EQ(withNaN.size(), 2u);
    EXPECT_TRUE(std::isnan(withNaN[0]));
    EXPECT_EQ(withNaN[1], 2.0f);
}

TEST(JsonListTest, Vec3AndPluggedInRecordsRoundTrip) {
    const std::vector<glm::vec3> points = {{-0.5f, 0.1f, 1e30f}, {0, 0, 0}};
    const std::vector<glm::vec3> back = RoundTrip(points);
    ASSERT_EQ(back.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(FloatBits(back[i][axis]), FloatBits(points[i][axis]));
    }
    const std::vector<game_like::Spot> spots = {{"Tree", {1.25f, 0, -3}}, {"Rock", {0.1f, 2, 3}}};
    EXPECT_EQ(RoundTrip(spots), spots);
}

TEST(JsonListTest, AcceptsLenientButUnambiguousInput) {
    std::vector<float> floats;
    EXPECT_TRUE(DecodeTargetList(R"({"target":[1,-2,3.5]})", floats));  // integers are fine as floats
    EXPECT_EQ(floats, (std::vector<float>{1.0f, -2.0f, 3.5f}));
    std::vector<int> ints;
    // White space around the object is accepted, unlike the word after the closing brace in the
    // malformed cases.
    EXPECT_TRUE(DecodeTargetList(" {\"other\":true, \"target\":[ 4 ]}\n", ints));  // extra members ignored
    EXPECT_EQ(ints, (std::vector<int>{4}));
}

enum class ListKind { Int, Float, Text, Vec3, Spot };

// Decodes into a pre-filled list, which must come back empty on failure.
template <class T>
bool DecodeInto(std::string_view text, T filler, std::string& error) {
    // Two fillers stand in the list so that a decoder that returned early without clearing it
    // would be caught.
    std::vector<T> out = {filler, filler};
    const bool ok = DecodeTargetList(text, out, &error);
    EXPECT_TRUE(ok || out.empty()) << text;
    return ok;
}

bool Decode(ListKind kind, std::string_view text, std::string& error) {
    switch (kind) {
        case ListKind::Int:
            return DecodeInto<int>(text, 9, error);
        case ListKind::Float:
            return DecodeInto<float>(text, 9.0f, error);
        case ListKind::Text:
            return DecodeInto<std::string>(text, "9", error);
        case ListKind::Vec3:
            return DecodeInto<glm::vec3>(text, glm::vec3(9), error);
        case ListKind::Spot:
            return DecodeInto<game_like::Spot>(text, {"9", glm::vec3(9)}, error);
    }
    // Reached only by a value outside the enumerators; each listed kind returns from the switch.
    return false;
}

// Caps checked before decoding: the text never reaches the parser (or its stack).
TEST(JsonListTest, TextBeyondTheCapsIsRefusedBeforeItIsDecoded) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    std::string many = R"({"target":[)";
    for (std::size_t i = 0; i < 10'000'000; ++i)
        many += "1,";
    // Overwrites the last comma with the closing bracket, so "1,1," becomes "1,1]" and the text is
    // well-formed JSON. Only its ten million entries, against a cap of 1048576, give the decoder
    // cause to refuse it.
    many.back() = ']';
    many += '}';
    // Each text breaks one cap by a wide margin: 60000 levels against 256, ten million entries
    // against 1048576, and 10 * 1048576 = 10485760 bytes against 4096.
    const Case cases[] = {
        {"60,000 brackets deep", R"({"target":)" + std::string(60000, '[') + std::string(60000, ']') + "}",
         "JSON nested deeper than 256 levels"},
        {"ten million entries", many, "more than the 1048576 a stored list may hold"},
        {"a text of 10 MB (a name no log line may carry)", R"({"target":[")" + std::string(10u << 20, 'a') + R"("]})",
         "a text of 10485760 bytes, longer than the 4096"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts{"kept?"};
        std::vector<std::int32_t> numbers{1};
        std::string error;
        EXPECT_FALSE(hex::DecodeTargetList(c.text, texts, &error)) << c.what;
        // The reason matters because the list of numbers would fail as a list of texts anyway; the
        // wording proves that the cap refused it. The message is cut to 200 characters in case it
        // does repeat the input.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error.substr(0, 200);
        EXPECT_LT(error.size(), 200u) << c.what << ": the text is not repeated";
        EXPECT_TRUE(texts.empty()) << c.what;
        // Decoding as integers makes the second case strict: its elements are all valid, so
        // nothing but the count can fail it.
        EXPECT_FALSE(hex::DecodeTargetList(c.text, numbers, &error)) << c.what;
    }
}

TEST(JsonListTest, MalformedInputFailsWithAReasonAndAnEmptyList) {
    struct Case {
        ListKind kind;
        const char* text;
        const char* reason;
    };
    // Element numbers count from zero, so [1,2.5] blames element 1. 3000000000 lies above the int
    // maximum of 2147483647, and 1e39 above the largest float, about 3.4e38. The string "1.5" is
    // refused for a float even though "Infinity" is read back as one.
    const Case cases[] = {
        {ListKind::Int, "", "not valid JSON"},
        {ListKind::Int, "not json", "not valid JSON"},
        {ListKind::Int, R"({"target":[1,2)", "not valid JSON"},
        {ListKind::Int, R"({"target":[1]} trailing)", "not valid JSON"},
        {ListKind::Int, "[1,2,3]", "not a JSON object"},
        {ListKind::Int, "{}", "no \"target\""},
        {ListKind::Int, R"({"Target":[1]})", "no \"target\""},
        {ListKind::Int, R"({"target":1})", "not an array"},
        {ListKind::Int, R"({"target":null})", "not an array"},
        {ListKind::Int, R"({"target":[1,2.5]})", "element 1"},
        {ListKind::Int, R"({"target":[1,"2"]})", "element 1"},
        {ListKind::Int, R"({"target":[true]})", "element 0"},
        {ListKind::Int, R"({"target":[3000000000]})", "element 0"},
        {ListKind::Int, R"({"target":[-3000000000]})", "element 0"},
        {ListKind::Float, R"({"target":[null]})", "element 0"},
        {ListKind::Float, R"({"target":[1e39]})", "element 0"},
        {ListKind::Float, R"({"target":["1.5"]})", "element 0"},
        {ListKind::Float, R"({"target":[{}]})", "element 0"},
        {ListKind::Text, R"({"target":["a",1]})", "element 1"},
        {ListKind::Vec3, R"({"target":[{"x":1,"y":2}]})", "element 0"},
        {ListKind::Vec3, R"({"target":[[1,2,3]]})", "element 0"},
        {ListKind::Vec3, R"({"target":[{"x":1,"y":"2","z":3}]})", "element 0"},
        {ListKind::Spot, R"({"target":[{"name":"Tree"}]})", "element 0"},
        {ListKind::Spot, R"({"target":[{"name":3,"position":{"x":1,"y":2,"z":3}}]})", "element 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Decode(c.kind, c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(JsonListTest, TextThatIsNotUtf8IsEncodedWithReplacementsAndAWarning) {
    hex::LogCapture capture;
    // The byte 0xff cannot occur in UTF-8, so it is replaced by U+FFFD, whose encoding is ef bf
    // bd. Such a text does not survive a round trip unchanged, and the warning is the only sign of
    // it, as encoding still succeeds.
    const std::string encoded = EncodeTargetList(std::vector<std::string>{"ok", "bad\xff"});
    std::vector<std::string> back;
    ASSERT_TRUE(DecodeTargetList(encoded, back));
    EXPECT_EQ(back, (std::vector<std::string>{"ok", "bad\xef\xbf\xbd"}));
    EXPECT_TRUE(capture.Contains(hex::LogLevel::Warning, "UTF-8"));
}

}  // namespace

namespace {

// The kept-buffer encoder writes exactly the text of the JSON-tree one: stored bytes do not change.
template <class T>
void ExpectSameTextIntoAReusedBuffer(const std::vector<std::vector<T>>& lists) {
    // Starts with 38 characters and is shared by all the lists. The empty list needs only 13, so
    // an encoder that appended, or left the old tail in place, would give a different text.
    std::string buffer = "left over from an earlier, longer list";
    for (const std::vector<T>& list : lists) {
        hex::EncodeTargetListInto(std::span<const T>(list), buffer);
        EXPECT_EQ(buffer, EncodeTargetList(list));
    }
}

TEST(JsonListTest, EncodingIntoAKeptBufferGivesTheSameText) {
    hex::LogCapture capture;  // the text that is not UTF-8 is reported
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    ExpectSameTextIntoAReusedBuffer<std::int32_t>(
        {{}, {0}, {1, -1, 42}, {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}});
    // NaN can take part here because texts are compared, not values. The powers of ten cover sizes
    // where a formatter may change between plain and exponent notation, and 1e-45f rounds to the
    // smallest denormal.
    ExpectSameTextIntoAReusedBuffer<float>({{},
                                            {0.0f, -0.0f, 1.0f, -2.0f, 0.1f, 1.5f, 100.0f, 1e7f, 1e16f, 1e20f},
                                            {1e-4f, 1e-5f, 1e-45f, std::numeric_limits<float>::min(), kMax, -kMax},
                                            {std::nanf(""), kInf, -kInf, 123.456f, -0.333333f}});
    // Every kind of float: bit patterns spread over the whole range (a fixed, simple sequence).
    std::vector<float> spread;
    for (std::uint32_t bits = 0x00000001u; bits < 0xfff00000u; bits += 0x00a3d70bu) {
        float value;
        // Copying the bytes is the well-defined way to read an integer's bits as a float; a cast
        // would convert the number instead.
        std::memcpy(&value, &bits, sizeof value);
        spread.push_back(value);
    }
    ExpectSameTextIntoAReusedBuffer<float>({spread});
    // Text JSON escapes takes the tree's path; plain text is written as it is.
    ExpectSameTextIntoAReusedBuffer<std::string>({{},
                                                  {"", "Rock", "Tree(Clone)", "a b~{}[],:"},
                                                  {"a\"b", "back\\slash"},
                                                  {"line\nbreak\ttab", std::string("a\0b", 3), "\x7f"},
                                                  {"\xe8\x9b\x87"},
                                                  {"Rock", "bad\xff"}});
}

}  // namespace
