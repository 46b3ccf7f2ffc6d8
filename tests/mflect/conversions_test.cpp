/*
 * Checks how mflect turns text into values and values into text. Fixed tables pin down chosen
 * cases, while two comparison tests take their expected results from StreamExtraction and
 * StreamTruth, which read the same text through a standard stream. Those tests add thousands of
 * random texts from generators with fixed seeds, so a run on the same standard library repeats the
 * same texts. The remaining tests replace the global locale, convert through a type record, and
 * expect the process to exit for a type that has no conversion.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mflect/type_info.h"
#include "mflect/utils.h"
#include "tests/support/reflection_crash_report.h"

namespace {

using mflect::StringToType;
using mflect::TypeToString;
using mflect::uchar_t;

struct BoolCase {
    const char* text;
    bool value;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoolCase. Without it a failure would print the raw bytes of the struct, a pointer among them.
void PrintTo(const BoolCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class TextToBool : public testing::TestWithParam<BoolCase> {};

TEST_P(TextToBool, FollowsTheNumberRule) {
    EXPECT_EQ(StringToType<bool>(GetParam().text), GetParam().value);
}

// The exact text "false" and the empty text are false by spelling, while "False" holds no number
// and comes out true. Otherwise the whole part of the leading number decides: "0.5" and "-0.9" are
// cut to zero and are false, "7abc" is true for its 7. "1e400" is too large for a double and
// counts as true.
INSTANTIATE_TEST_SUITE_P(Texts, TextToBool,
                         testing::Values(BoolCase{"false", false}, BoolCase{"", false},
                                         BoolCase{"False", true}, BoolCase{"true", true},
                                         BoolCase{"yes", true}, BoolCase{"abc", true}, BoolCase{"1", true},
                                         BoolCase{"2", true}, BoolCase{"-3", true}, BoolCase{"1e10", true},
                                         BoolCase{"7abc", true}, BoolCase{"0", false}, BoolCase{"0.5", false},
                                         BoolCase{"-0.9", false}, BoolCase{" 0", false},
                                         BoolCase{"0abc", false}, BoolCase{"1e400", true}));

TEST(TextToNumber, ReadsTheLeadingValueWithoutSkippingBlanks) {
    EXPECT_EQ(StringToType<int32_t>("42"), 42);
    EXPECT_EQ(StringToType<int32_t>("-7"), -7);
    EXPECT_EQ(StringToType<int32_t>("42abc"), 42);
    // The blank stops the read before any digit, so the result is 0. Conversion to bool differs:
    // there " 0" is read as the number 0.
    EXPECT_EQ(StringToType<int32_t>(" 42"), 0);
    EXPECT_EQ(StringToType<int32_t>("abc"), 0);
    // The largest 32-bit value shows that the text does not pass through a signed 32-bit integer.
    EXPECT_EQ(StringToType<uint32_t>("4294967295"), 4294967295u);
    EXPECT_DOUBLE_EQ(StringToType<double>("-1.5e3"), -1500.0);
    EXPECT_DOUBLE_EQ(StringToType<double>("2.5abc"), 2.5);
    EXPECT_FLOAT_EQ(StringToType<float>("0.25"), 0.25f);
    EXPECT_FLOAT_EQ(StringToType<float>(" 0.25"), 0.0f);
}

TEST(TextToNumber, ACompleteNumberIsReadWhole) {
    // The column integer is the expected answer when the second argument is false, floating when
    // it is true. Only the form counts, not the range: "4294967296" is complete in both columns
    // although it is one more than a uint32_t can hold.
    const struct {
        const char* text;
        bool integer, floating;
    } cases[] = {
        {"42", true, true},      {"-7", true, true},     {"+3", true, true},         {"2.5", false, true},
        {"-1.5e3", false, true}, {"", false, false},     {"-", false, false},        {"eight", false, false},
        {"nan", false, false},   {"0x10", false, false}, {"42abc", false, false},    {" 42", false, false},
        {"1e", false, false},    {"inf", false, false},  {"4294967296", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mflect::IsCompleteNumber(c.text, false), c.integer) << c.text;
        EXPECT_EQ(mflect::IsCompleteNumber(c.text, true), c.floating) << c.text;
    }
}

// The text is read as an int first and then cut down: 300 - 256 leaves 44, 256 leaves 0, and -1
// has all its low bits set, which gives 255.
TEST(TextToNumber, ByteKeepsTheLowEightBitsOfAnInt) {
    EXPECT_EQ(StringToType<uchar_t>("255"), 255);
    EXPECT_EQ(StringToType<uchar_t>("256"), 0);
    EXPECT_EQ(StringToType<uchar_t>("300"), 44);
    EXPECT_EQ(StringToType<uchar_t>("-1"), 255);
}

// A char takes the first character even if it is a blank, and the null character if the text is
// empty. A string keeps its blanks at both ends.
TEST(TextToCharacterAndString, TakeTheTextAsItIs) {
    EXPECT_EQ(StringToType<char>("x"), 'x');
    EXPECT_EQ(StringToType<char>(" x"), ' ');
    EXPECT_EQ(StringToType<char>(""), '\0');
    EXPECT_EQ(StringToType<std::string>(" a b "), " a b ");
}

TEST(ValueToText, WritesTheStreamDefaultForm) {
    EXPECT_EQ(TypeToString<int32_t>(-7), "-7");
    EXPECT_EQ(TypeToString<uint32_t>(4294967295u), "4294967295");
    // A byte is written as a number, not as the character with code 44.
    EXPECT_EQ(TypeToString<uchar_t>(44), "44");
    EXPECT_EQ(TypeToString<double>(0.5), "0.5");
    // The stream default keeps six significant digits, so text made from a double need not read
    // back as the same value.
    EXPECT_EQ(TypeToString<double>(1234.567), "1234.57");
    EXPECT_EQ(TypeToString<float>(0.25f), "0.25");
    EXPECT_EQ(TypeToString<char>('x'), "x");
    EXPECT_EQ(TypeToString<std::string>(" a b "), " a b ");
    EXPECT_EQ(TypeToString<bool>(true), "true");
    EXPECT_EQ(TypeToString<bool>(false), "false");
}

// Gives the expected value for the comparison tests. The stream state is deliberately left out of
// the result: a text without a number gives 0, and one out of range gives the nearest limit, so
// "99999999999" read as int32_t gives 2147483647.
template <class T>
T StreamExtraction(const std::string& text) {
    std::istringstream stream(text);
    // A new stream takes the global locale; the classic one fixes the decimal point and turns
    // grouping off.
    stream.imbue(std::locale::classic());
    // An extraction that finds no character leaves a char untouched, so the value has to start at
    // zero.
    T value{};
    stream >> std::noskipws >> value;
    return value;
}

TEST(TextToNumber, PlainDecimalsGiveExactlyWhatTheStreamReads) {
    std::mt19937 random(7);
    // Both bounds are included. One text in four gets a minus sign, and a point position of -1, or
    // one not below the digit count, gives a text without a point.
    std::uniform_int_distribution<int> digit(0, 9), length(1, 17), point(-1, 17), sign(0, 3);
    for (int round = 0; round < 5000; ++round) {
        std::string text = sign(random) == 0 ? "-" : "";
        const int digits = length(random), pointAt = point(random);
        for (int i = 0; i < digits; ++i) {
            // The point goes in front of the digit with this index: four digits with pointAt 2
            // give a form like "12.34", and pointAt 0 gives ".1234".
            if (i == pointAt) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        EXPECT_EQ(StringToType<float>(text), StreamExtraction<float>(text)) << text;
        EXPECT_EQ(StringToType<double>(text), StreamExtraction<double>(text)) << text;
        EXPECT_EQ(StringToType<int32_t>(text), StreamExtraction<int32_t>(text)) << text;
        EXPECT_EQ(StringToType<uint32_t>(text), StreamExtraction<uint32_t>(text)) << text;
    }
    // Forms the generator above cannot make, such as a lone sign or point, an exponent and a plus
    // sign, together with values at or beyond the int32_t limits.
    for (const char* text : {"5", "-", ".", "-.5", "5.", "1e3", "+4", "99999999999", "-2147483648", "0x1A"}) {
        EXPECT_EQ(StringToType<float>(text), StreamExtraction<float>(text)) << text;
        EXPECT_EQ(StringToType<int32_t>(text), StreamExtraction<int32_t>(text)) << text;
        EXPECT_EQ(StringToType<char>(text), StreamExtraction<char>(text)) << text;
    }
}

// The rule for truth values, read through the stream: blanks skipped, then a number.
bool StreamTruth(const std::string& text) {
    // These two texts need their own test, because the failed read further down would make them
    // true.
    if (text.empty() || text == "false") return false;
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double number = 0.0;
    // The read fails both for text without a number and for one too large for a double, so "abc"
    // and "1e400" are true.
    if (!(stream >> number)) return true;
    return std::trunc(number) != 0.0;
}

TEST(TextToNumber, AnyTextGivesExactlyWhatTheStreamReads) {
    // Unfinished exponents, doubled signs and points, and values around the limits of the types.
    // For example, 3.4028236e38 lies just above the largest float but well within a double, and
    // 1e-50 is too small for a float but not for a double.
    std::vector<std::string> texts = {"1e",
                                      "1e+",
                                      "1E-",
                                      "-.e3",
                                      ".e1",
                                      "5.e3",
                                      "+.5",
                                      "--1",
                                      "+-1",
                                      "1..2",
                                      "1e5.5",
                                      "1e5e5",
                                      "1e400",
                                      "-1e400",
                                      "1e-50",
                                      "-1e-50",
                                      "1e-320",
                                      "3.4028236e38",
                                      "4294967296",
                                      "-4294967295",
                                      "-4294967296",
                                      "9223372036854775808",
                                      "-9223372036854775809",
                                      "99999999999999999999",
                                      "00012",
                                      "-0",
                                      "1e-40",
                                      " 1",
                                      "\t-2",
                                      "\n",
                                      "   ",
                                      std::string(400, '9'),
                                      "0." + std::string(60, '0') + "1",
                                      "1e99999999999999999999"};
    std::mt19937 random(11);
    // Few characters, nearly all of them with a meaning inside a number, so that random texts
    // often come close to a valid one.
    const std::string alphabet = "0123456789+-.eE \tx";
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1), length(0, 10);
    for (int round = 0; round < 20000; ++round) {
        std::string text(length(random), ' ');
        for (char& c : text) c = alphabet[letter(random)];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // The bits are compared because == treats 0 and -0 as equal and would miss a lost sign, as
        // in "-0".
        EXPECT_EQ(std::bit_cast<uint32_t>(StringToType<float>(text)),
                  std::bit_cast<uint32_t>(StreamExtraction<float>(text)))
            << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(StringToType<double>(text)),
                  std::bit_cast<uint64_t>(StreamExtraction<double>(text)))
            << text;
        EXPECT_EQ(StringToType<int32_t>(text), StreamExtraction<int32_t>(text)) << text;
        EXPECT_EQ(StringToType<uint32_t>(text), StreamExtraction<uint32_t>(text)) << text;
        EXPECT_EQ(StringToType<bool>(text), StreamTruth(text)) << text;
    }
}

// A locale that writes decimal commas and groups thousands, as some users' locales do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // One byte with the value 3, which means groups of three digits: 1234567 would come out as
    // 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(Conversions, IgnoreTheGlobalLocale) {
    // The new locale owns the facet and deletes it with its last copy, so there is no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_DOUBLE_EQ(StringToType<double>("0.5"), 0.5);
    EXPECT_EQ(TypeToString<int32_t>(1234567), "1234567");
    EXPECT_EQ(TypeToString<double>(0.5), "0.5");
    // The global locale belongs to the whole process, so later tests would inherit the commas. The
    // checks above do not leave the test when they fail, so this line is still reached.
    std::locale::global(previous);
}

TEST(FundamentalRecords, ConvertThroughTheirSlots) {
    const mflect::type_info* byte = mflect::type_info::find_type_info("uchar_t");
    ASSERT_NE(byte, nullptr);
    void* value = byte->create_instance();
    EXPECT_EQ(*static_cast<uchar_t*>(value), 0);
    byte->from_string(value, "300");
    std::string text;
    // The record fills the string it is given and returns a reference to that same string, not to
    // a copy.
    EXPECT_EQ(&byte->to_string(text, value), &text);
    EXPECT_EQ(text, "44");
    // The record has to destroy what it created, since the void pointer no longer tells the type.
    byte->destroy_instance(value);
}

using GenericConversionDeathTest = test::ReflectionCrashReportTest<>;

TEST_F(GenericConversionDeathTest, IsFatal) {
    // A type without a conversion of its own still compiles and fails only when the call runs.
    struct Opaque {};
    // The reported position is the one in utils.h where the generic conversion stands, not the
    // line of this call.
    EXPECT_EXIT(StringToType<Opaque>("1"), testing::ExitedWithCode(1),
                "StringToType conversion not implemented\\. At file: \".*utils\\.h\", line: [0-9]+");
    EXPECT_EXIT(TypeToString(Opaque{}), testing::ExitedWithCode(1),
                "TypeToString conversion not implemented\\.");
}

}  // namespace
