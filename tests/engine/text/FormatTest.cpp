/*
 * Checks number and text formatting in the style of .NET format strings, from single values to
 * composite texts with numbered items. Tables pair a value and a format with the exact expected
 * text, and a loop runs each through ToString or FormatArgs. Errors are not thrown: they go to the
 * debug log, so the tests read the recorded lines to tell correct output from a fallback. The log
 * is global, which is why it is reset around each test.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

class FormatTest : public ::testing::Test {
protected:
    // The sink swallows the output, but the lines are still recorded, so tests that provoke errors
    // can inspect them without filling the console.
    void SetUp() override {
        Debug::Reset();
        Debug::SetSink([](LogLevel, std::string_view) {});
    }
    // Output goes back to stderr and the records are cleared, so later tests in the same program
    // are not left with a silent log.
    void TearDown() override {
        Debug::UseStderr();
        Debug::Reset();
    }

    // A table could match by luck through the fallback text, so the tests also require that no
    // line of level Error was logged.
    static bool NoErrors() {
        for (const auto& line : Debug::Lines())
            if (line.level == LogLevel::Error) return false;
        return true;
    }
};

// The value type is a parameter because the result depends on it: -1 in hexadecimal has eight
// digits as int and sixteen as int64_t, and floats round earlier than doubles.
template <typename T>
struct Case {
    T value;
    const char* format;
    const char* expected;
};

TEST_F(FormatTest, IntegersWithStandardAndCustomFormats) {
    // D counts digits without the sign, so -7 with D2 is -07. A comma after the last digit place
    // divides by a thousand: 1234567 becomes 1234.567 and rounds to 1,235. A bare percent sign
    // multiplies by 100, while a quoted one is plain text. Sections split by semicolons serve
    // positive, negative and zero values, and the negative one brings its own sign, hence (5). The
    // smallest int is included because its magnitude does not fit in an int.
    const std::vector<Case<int>> cases = {
        {7, "", "7"},
        {-7, "", "-7"},
        {7, "D2", "07"},
        {123, "D2", "123"},
        {-7, "D2", "-07"},
        {0, "D2", "00"},
        {5, "d3", "005"},
        {7, "000", "007"},
        {1234, "000", "1234"},
        {-7, "000", "-007"},
        {0, "000", "000"},
        {0, "0", "0"},
        {0, "#", ""},
        {42, "#", "42"},
        {1234567, "#,0", "1,234,567"},
        {1234567, "#,##0", "1,234,567"},
        {999, "#,0", "999"},
        {-1234, "#,0", "-1,234"},
        {1234567, "#,##0,K", "1,235K"},
        {5, "0%", "500%"},
        {5, "0.0", "5.0"},
        {1234567, "N0", "1,234,567"},
        {-1234, "N", "-1,234.00"},
        {7, "F1", "7.0"},
        {5, "P0", "500 %"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {12345, "G3", "1.23E+04"},
        {12345, "G", "12345"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {5, "0;(0);zero", "5"},
        {5, "0'%'", "5%"},
        {5, "\\#0", "#5"},
        {5, "\"No.\" 0", "No. 5"},
        {std::numeric_limits<int>::min(), "", "-2147483648"},
        {std::numeric_limits<int>::min(), "D11", "-02147483648"},
        {std::numeric_limits<int>::min(), "#,0", "-2,147,483,648"},
        {std::numeric_limits<int>::max(), "000", "2147483647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    EXPECT_TRUE(NoErrors());
}

TEST_F(FormatTest, SixtyFourBitAndUnsignedIntegersAreExact) {
    // Going through a double would break these: 9007199254740993 is 2^53 + 1 and would come out
    // ending in 992. The smallest value has 19 digits, so D20 adds a single zero after the sign.
    const std::vector<Case<int64_t>> cases = {
        {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<int64_t>::min(), "D20", "-09223372036854775808"},
        {std::numeric_limits<int64_t>::min(), "0", "-9223372036854775808"},
        {std::numeric_limits<int64_t>::max(), "N0", "9,223,372,036,854,775,807"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {9007199254740993, "0", "9007199254740993"},  // not representable as a double
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    // The unsigned maximum lies above the signed 64-bit range, so it must not pass through int64_t
    // on the way.
    EXPECT_EQ(ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(ToString(std::numeric_limits<uint32_t>::max(), "X"), "FFFFFFFF");
    EXPECT_EQ(ToString(static_cast<unsigned short>(65535), "D6"), "065535");
    EXPECT_TRUE(NoErrors());
}

TEST_F(FormatTest, DoublesRoundHalvesAwayFromZeroAfterFifteenDigits) {
    // The value is first cut to 15 significant digits and then rounded, with halves going away
    // from zero. 2.675 is stored slightly below that value, becomes 2.67500000000000 and so gives
    // 2.68. A result that rounds to zero loses its minus sign, and with three sections it moves to
    // the zero section: -0.4 gives zero. E2 writes at least three exponent digits, while a custom
    // format sets its own minimum, as in 1.2e-4.
    const std::vector<Case<double>> cases = {
        {0.125, "%0", "%13"},
        {0.145, "%0", "%15"},  // 0.14499999999999999 in binary; 15 digits first make it a half
        {-0.125, "%0", "-%13"},
        {0.5, "0%", "50%"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {1234.5, "0", "1235"},
        {-0.4, "0", "0"},
        {-0.0, "0", "0"},
        {-0.001, "0.00", "0.00"},
        {-0.004, "F2", "0.00"},
        {2.675, "0.00", "2.68"},
        {1.005, "F2", "1.01"},
        {3.14159, "0.00", "3.14"},
        {0.125, "0.##", "0.13"},
        {2.0, "0.##", "2"},
        {12.0, "0.0", "12.0"},
        {0.05, "0.0", "0.1"},
        {9.96, "0.0", "10.0"},
        {0.1, "0.0000000000", "0.1000000000"},
        {1234.5678, "#,0.00", "1,234.57"},
        {-1234.567, "N2", "-1,234.57"},
        {1234.5, "N1", "1,234.5"},
        {0.1, "F", "0.10"},
        {2.5, "F0", "3"},
        {0.1234, "P1", "12.3 %"},
        {-0.1234, "P1", "-12.3 %"},
        {0.125, "P0", "13 %"},
        {1234.5678, "E2", "1.23E+003"},
        {-1234.5678, "e3", "-1.235e+003"},
        {1234.5678, "0.00E+00", "1.23E+03"},
        {0.00012, "0.0e0", "1.2e-4"},
        {123.456, "G4", "123.5"},
        {0.000012345, "G3", "1.23E-05"},
        {-0.4, "0;(0);zero", "zero"},
        {-1.5, "0;(0)", "(2)"},
        {1e20, "0", "100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    EXPECT_TRUE(NoErrors());
}

TEST_F(FormatTest, FloatsRoundAfterSevenDigits) {
    // The same two steps with 7 digits: 1.15f is stored as about 1.14999998, becomes 1.150000 and
    // rounds to 1.2. Widening to double before formatting would keep the stray digits and give
    // 1.1.
    const std::vector<Case<float>> cases = {
        {0.125f, "%0", "%13"},
        {0.145f, "%0", "%15"},
        {2.5f, "0", "3"},
        {-2.5f, "0", "-3"},
        {0.1f, "0.0000000000", "0.1000000000"},  // as a double it would be 0.1000000015
        {16777216.0f, "0", "16777220"},          // seven digits, the rest zero-filled
        {1.15f, "0.0", "1.2"},
        {0.3f, "F2", "0.30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << '"';
    EXPECT_TRUE(NoErrors());
}

TEST_F(FormatTest, DefaultFloatingTextIsShortestRoundTrip) {
    // Without a format the text has just enough digits to read back as the same value, so 0.1
    // stays short but 0.1 + 0.2 needs seventeen digits. Doubles change to exponent form between
    // 1e14 and 1e15, and small values between 0.0001 and 0.00001. NaN and the infinities ignore
    // the format.
    const std::vector<Case<double>> doubles = {
        {0.1, "", "0.1"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {-1.5, "", "-1.5"},
        {100.0, "", "100"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {123456789012345680.0, "", "1.2345678901234568E+17"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {1.7976931348623157e308, "", "1.7976931348623157E+308"},
        {5e-324, "", "5E-324"},
        {0.0, "", "0"},
        {-0.0, "", "0"},
        {std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
        {std::numeric_limits<double>::infinity(), "", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "0.00", "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {2.5, "R", "2.5"},
        {1e15, "g", "1e+15"},
    };
    for (const auto& c : doubles) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value;
    // For floats the length alone does not decide: 16777216 and 1e7 both have eight places, yet
    // the first needs all eight digits and stays plain, while the second has one significant digit
    // and takes an exponent.
    const std::vector<Case<float>> floats = {
        {0.1f, "", "0.1"},   {1.0f / 3.0f, "", "0.33333334"},      {16777216.0f, "", "16777216"},
        {1e7f, "", "1E+07"}, {2147483648.0f, "", "2.1474836E+09"}, {-0.75f, "", "-0.75"},
    };
    for (const auto& c : floats) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value;
    EXPECT_TRUE(NoErrors());
}

TEST_F(FormatTest, UnknownStandardFormatLogsAndFallsBackToDefaultText) {
    EXPECT_EQ(ToString(5, "Z"), "5");
    EXPECT_TRUE(Debug::Contains("\"Z\""));
    // The log is cleared between cases, so each message has to come from its own call.
    Debug::ClearLines();
    EXPECT_EQ(ToString(2.5, "D2"), "2.5");  // D is for integers only
    EXPECT_TRUE(Debug::Contains("\"D2\""));
    Debug::ClearLines();
    // A three-digit precision is not accepted as a standard format, so the value falls back to its
    // default text and an error is logged.
    EXPECT_EQ(ToString(5, "F123"), "5");
    EXPECT_FALSE(NoErrors());
}

// One row of the composite tables. The arguments are held as a list because FormatArgs takes them
// at run time, unlike Format, which takes them directly in the call.
struct CompositeCase {
    const char* composite;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST_F(FormatTest, CompositeItemsAlignmentAndEscapes) {
    const std::string name = "Main";
    // After the index, a positive width pads on the left and a negative one on the right: -2.25
    // with 0.0 rounds to -2.3 and gets two trailing spaces to reach six. Doubled braces stand for
    // one: in {{{0}}} the outer pairs become literal braces around the item. In {0:D2}}} the first
    // closing brace ends the item and the next two make a literal one. An argument may be used
    // more than once.
    const std::vector<CompositeCase> cases = {
        {"0", {}, "0"},
        {"{0:D2}", {7}, "07"},
        {"{0:D2}", {123}, "123"},
        {"Level {0:D2}", {-7}, "Level -07"},
        {"{0:000}", {7}, "007"},
        {"{0:000}", {1234}, "1234"},
        {"{0:%0}", {0.125}, "%13"},
        {"{0:%0}", {0.125f}, "%13"},
        {"{0}%", {5}, "5%"},
        {"$ {0:0}", {-12.5}, "$ -13"},
        {"{0}/Level{1:000}", {"FoodLevels", 7}, "FoodLevels/Level007"},
        {"Camera not found: {0}", {name}, "Camera not found: Main"},
        {"{0} {1} {0}", {1, std::string_view("x")}, "1 x 1"},
        {"{{{0}}}", {5}, "{5}"},
        {"{{0}}", {}, "{0}"},
        {"}}{{", {}, "}{"},
        {"{0:D2}}}", {7}, "07}"},
        {"[{0,5}|{1,-5}]", {42, "ab"}, "[   42|ab   ]"},
        {"[{0,-6:0.0}]", {-2.25}, "[-2.3  ]"},
        {"[{0, 4 :D2}]", {3}, "[  03]"},
        {"[{0,4}]", {"\xC3\xA9"}, "[   \xC3\xA9]"},  // padding counts characters, not bytes
        {"{0:D2} text", {"str"}, "str text"},        // formats do not apply to text
        {"{0}", {int64_t{-9000000000}}, "-9000000000"},
        {"{0}", {size_t{42}}, "42"},
        {"<sprite index=0> {0:#,0}", {1500}, "<sprite index=0> 1,500"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatArgs(c.composite, c.args), c.expected) << c.composite;
    EXPECT_TRUE(NoErrors());
    // 0.25 with one decimal is an exact half and goes away from zero, giving 0.3.
    EXPECT_EQ(Format("{0} of {1}: {2:0.0}", 3, 10, 0.25f), "3 of 10: 0.3");
    EXPECT_EQ(Format("plain"), "plain");
}

TEST_F(FormatTest, BadCompositeIsReturnedUnchangedAndLogged) {
    // Covers unclosed and stray braces, indices that are missing, negative or not numbers, and
    // broken widths. The row with Q9 shows a difference from ToString: a bad format inside an item
    // rejects the whole text and does not fall back for that item alone. The huge width must be
    // refused before padding, or it would ask for nearly a hundred million characters.
    const std::vector<CompositeCase> cases = {
        {"{0", {1}, ""},           {"{1}", {1}, ""},   {"{0}", {}, ""},     {"}", {}, ""},
        {"a } b", {}, ""},         {"{a}", {1}, ""},   {"{}", {1}, ""},     {"{-1}", {1}, ""},
        {"{0:D2", {1}, ""},        {"{0,}", {1}, ""},  {"{0,x}", {1}, ""},  {"{0:{}}", {1}, ""},
        {"{0} {", {1}, ""},        {"{0 x}", {1}, ""}, {"{0:Q9}", {1}, ""}, {"{99999999}", {1}, ""},
        {"{0,99999999}", {1}, ""},
    };
    for (const auto& c : cases) {
        Debug::ClearLines();
        // The input comes back untouched, even where an earlier item was valid, as in {0} {, so no
        // half-filled text reaches the caller.
        EXPECT_EQ(FormatArgs(c.composite, c.args), c.composite);
        ASSERT_FALSE(Debug::Lines().empty()) << c.composite;
        // The last line is examined, so a message logged earlier while formatting an item does not
        // matter, as long as the final one quotes the composite.
        EXPECT_EQ(Debug::Lines().back().level, LogLevel::Error) << c.composite;
        EXPECT_NE(Debug::Lines().back().text.find(std::string("\"") + c.composite + "\""), std::string::npos)
            << Debug::Lines().back().text;
    }
}

}  // namespace
}  // namespace engine
