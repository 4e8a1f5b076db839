/*
 * Turns numbers and text into strings, following composite formats such as "{0,6:F1}" and number
 * formats such as "N0" or "#,##0.00". Compose walks the composite text and hands each item to
 * FormatOne, which copies text and sends numbers on to FormatNumeric to choose a standard or
 * custom layout. Except for plain integer and hex output, a number first becomes a NumberBuffer of
 * decimal digits, is rounded there, and only then is laid out. Helpers report a bad format by
 * returning false; the public functions log it and return a fallback.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kDoubleCustomDigits = 15;  // what the original runtime keeps of a double before rounding
// Digits past the seventh are lost before layout: 16777216.0f with F0 prints 16777220.
constexpr int kFloatCustomDigits = 7;
constexpr int kMaxPrecision = 99;
// ReadNumber stops at this value, which keeps its int from overflowing and limits how much padding
// an item can request.
constexpr int kMaxIndexOrWidth = 1000000;

// value = 0.digits x 10^scale; digits carry no leading or trailing zeros, empty means zero.
struct NumberBuffer {
    // 123.45 is digits "12345" with scale 3, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Restores the buffer's rules after digits were set or cut. Trailing zeros can go without touching
// scale, since the digits sit behind the point: "1500" with scale 4 and "15" with scale 4 are the
// same value.
void Normalise(NumberBuffer& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;  // no "-0", whatever produced the zero
    }
}

NumberBuffer FromMagnitude(uint64_t magnitude, bool negative) {
    NumberBuffer n;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    if (magnitude != 0) n.digits.assign(buf, r.ptr);
    // Taken before Normalise trims the zeros, so 1500 keeps scale 4 when its digits shrink to
    // "15".
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    Normalise(n);
    return n;
}

// significantDigits == 0 asks for the shortest digits that read back to the same value.
template <typename F>
NumberBuffer FromFloating(F value, int significantDigits) {
    NumberBuffer n;
    n.negative = std::signbit(value);
    const F magnitude = std::fabs(value);
    if (magnitude == 0) {
        Normalise(n);
        return n;
    }
    // Large enough for the longest request: 99 digits, a point and an exponent such as "e-308"
    // take 105 characters.
    char buf[160];
    auto r = significantDigits > 0
                 ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                 significantDigits - 1)
                 : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const char* p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.') n.digits.push_back(*p);
    int exponent = 0;
    if (p != r.ptr) {
        ++p;
        // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
        if (p != r.ptr && *p == '+') ++p;
        std::from_chars(p, r.ptr, exponent);
    }
    // Scientific notation has one digit before the point and the buffer has none, hence the one
    // more: 123.45 is written as 1.2345e+02 and gets scale 3.
    n.scale = exponent + 1;
    Normalise(n);
    return n;
}

// Keeps `pos` digits, rounding the first dropped digit half away from zero.
void RoundNumber(NumberBuffer& n, int pos) {
    const int len = static_cast<int>(n.digits.size());
    int i = std::clamp(pos, 0, len);
    // When clamping changed pos, there is nothing to round: either all digits are kept, or the
    // value lies too far below the last kept place. With two decimals, 0.0004 gives pos -1 and
    // becomes zero, while 0.005 gives pos 0 and rounds up to 0.01.
    if (i == pos && i < len && n.digits[i] >= '5') {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // Only nines, or no digits at all, stood before the cut, so the carry makes a new
            // leading 1 one place higher: 9.996 cut to three digits becomes "1" with scale 2,
            // which is 10.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    }
    n.digits.resize(i);
    Normalise(n);
}

// Writes the exponent with its sign apart from its digits, so that zero padding lands between
// them: 5 with three digits and a positive sign gives "E+005". Without positiveSign, only a minus
// is shown.
void AppendExponent(std::string& out, char expChar, int value, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back('-');
        value = -value;
    } else if (positiveSign) {
        out.push_back('+');
    }
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(std::max(0, minDigits - static_cast<int>(r.ptr - buf)), '0');
    out.append(buf, r.ptr);
}

bool IsPerMille(std::string_view f, size_t at) {
    // Near the end of f, substr returns fewer than three bytes and the comparison is simply false.
    // An offset past the end would throw, so callers must pass one inside f.
    return f.substr(at, 3) == "\xE2\x80\xB0";
}

// Offset of section 1 (negative) or 2 (zero) of a custom format; 0 (the first) when missing or empty.
size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        switch (ch) {
            case '\'':
            case '"':
                // Quoted text is skipped, as is an escaped character below, so a semicolon inside
                // either does not end a section.
                while (src < f.size() && f[src++] != ch) {
                }
                break;
            case '\\':
                if (src < f.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                // In "0.0;-0.0;zero" section 1 starts at 4 and section 2 at 9. In "0.0;;zero"
                // section 1 is empty, so negative numbers use the first section.
                if (src < f.size() && f[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// Lays a number out by a pattern in two walks over the chosen section. The first counts
// placeholders and finds the point, commas, percent signs and exponent, after which the number is
// rounded to what the pattern can show. The second copies literals and puts digits into the
// placeholders. Both walks must agree on what counts as quoted, escaped or an exponent, or digits
// land in the wrong places.
std::string FormatCustom(NumberBuffer n, std::string_view f) {
    size_t section = FindSection(f, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
    bool scientific, thousandSeps;
    // A second round happens only when rounding leaves zero and zero has a section of its own.
    // With "0.00;(0.00);zero", -0.004 starts in the second section, rounds to nothing and then
    // prints "zero". By then the digits are empty, so the scale is not adjusted again.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        while (src < f.size()) {
            const char ch = f[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // firstDigit is the index of the first '0' placeholder and lastDigit is one
                    // past the last. Between them, missing digits are printed as zeros; outside
                    // them, '#' prints nothing.
                    if (firstDigit == INT_MAX) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Commas in a row at one position are counted together. A comma at a
                            // later position shows that the earlier one was for grouping, and the
                            // count starts anew.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < f.size() && f[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < f.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    // Only E followed by a zero, or by a sign and a zero, asks for an exponent.
                    // Any other E is literal text.
                    if ((src < f.size() && f[src] == '0') ||
                        (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                        while (++src < f.size() && f[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(f, src - 1)) {
                        scaleAdjust += 3;
                        src += 2;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the decimal point divide by a thousand each instead of grouping.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!n.digits.empty()) {
            // Percent signs and scaling commas move the decimal point instead of multiplying: 0.25
            // with "0%" goes from scale 0 to 2 and prints "25%", and 1234567 with "0,," goes from
            // 7 to 1 and prints "1".
            n.scale += scaleAdjust;
            // A scientific pattern keeps one digit per placeholder. Otherwise the integer digits
            // plus the decimal placeholders are kept: 1234.567 with "#,##0.00" keeps 4 + 6 - 4 = 6
            // digits and prints "1,234.57".
            RoundNumber(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            if (n.digits.empty()) {
                const size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        }
        break;
    }

    // From here both limits are positions relative to the point, where 1 is the units place and -1
    // marks the second decimal. For "#,##0.00" they become 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = scientific ? decimalPos : std::max(n.scale, decimalPos);
    // Above zero, the number has more integer digits than placeholders: 12345 with "0" gives 4.
    // Below zero, leading placeholders have no digit: 5 with "000" gives -2, and these print as
    // zeros to make "005".
    int adjust = scientific ? 0 : n.scale - decimalPos;

    std::string out;
    size_t cur = 0;
    const size_t count = n.digits.size();
    auto group = [&] {
        // A comma follows the digits at positions 4, 7, 10 and so on, so this must run before
        // digPos is lowered.
        if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out.push_back(',');
    };
    // A separate negative section supplies its own sign or brackets. The minus is added only when
    // a negative number falls back to the first section.
    if (n.negative && section == 0) out.push_back('-');
    bool decimalWritten = false;
    size_t src = section;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == ';') break;
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go before the first placeholder.
            while (adjust > 0) {
                out.push_back(cur < count ? n.digits[cur++] : '0');
                group();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros are written only as far as the last '0'
                    // placeholder: 1.5 with "0.0#" stays "1.5".
                    c = cur < count ? n.digits[cur++] : digPos > lastDigit ? '0' : '\0';
                }
                if (c != '\0') {
                    out.push_back(c);
                    group();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point is printed only if a decimal will follow, so 3 with "0.##" gives "3"
                // and not "3.".
                if (lastDigit < 0 || (decimalPos < digitCount && cur < count)) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) out.push_back(f[src++]);
                if (src < f.size()) ++src;
                break;
            case '\\':
                if (src < f.size()) out.push_back(f[src++]);
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out.push_back(ch);
                    if (src < f.size() && (f[src] == '+' || f[src] == '-')) out.push_back(f[src++]);
                    while (src < f.size() && f[src] == '0') out.push_back(f[src++]);
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < f.size() && f[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                    positiveSign = true;
                } else if (!(src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0')) {
                    out.push_back(ch);
                    break;
                }
                while (++src < f.size() && f[src] == '0') ++minDigits;
                // The exponent makes up for the integer placeholders already filled: 1234 with
                // "0.0e0" prints 1.2 and then 4 - 1 = 3, giving "1.2e3".
                AppendExponent(out, ch, n.digits.empty() ? 0 : n.scale - decimalPos, std::min(minDigits, 10),
                               positiveSign);
                // Only the first exponent group prints the exponent; later ones are copied as
                // text.
                scientific = false;
                break;
            }
            default:
                out.push_back(ch);
                break;  // '%' and the per-mille bytes print as written
        }
    }
    return out;
}

// Integer part digits (zero-filled past the significant ones), optionally grouped by thousands.
void AppendIntegerPart(std::string& out, const NumberBuffer& n, size_t& cur, bool grouped) {
    // Values below 1 still show one zero before the point. No digit is consumed, so cur stays at
    // the first decimal for the caller.
    if (n.scale <= 0) {
        out.push_back('0');
        return;
    }
    for (int digPos = n.scale; digPos > 0; --digPos) {
        out.push_back(cur < n.digits.size() ? n.digits[cur++] : '0');
        if (grouped && digPos > 1 && (digPos - 1) % 3 == 0) out.push_back(',');
    }
}

std::string FormatFixed(NumberBuffer n, int precision, bool grouped) {
    RoundNumber(n, n.scale + precision);
    std::string out;
    if (n.negative) out.push_back('-');
    size_t cur = 0;
    AppendIntegerPart(out, n, cur, grouped);
    if (precision > 0) {
        out.push_back('.');
        int digPos = n.scale;
        // A negative scale counts the zeros between the point and the first digit: 0.05 has scale
        // -1 and with F2 prints one zero, then the 5. These zeros use up precision like other
        // decimals.
        for (; digPos < 0 && precision > 0; ++digPos, --precision) out.push_back('0');
        for (; precision > 0; --precision) out.push_back(cur < n.digits.size() ? n.digits[cur++] : '0');
    }
    return out;
}

std::string FormatScientific(NumberBuffer n, int precision, char expChar) {
    RoundNumber(n, precision + 1);
    std::string out;
    if (n.negative) out.push_back('-');
    out.push_back(n.digits.empty() ? '0' : n.digits[0]);
    if (precision > 0) {
        out.push_back('.');
        for (int i = 1; i <= precision; ++i)
            out.push_back(i < static_cast<int>(n.digits.size()) ? n.digits[i] : '0');
    }
    // One digit stands before the point, so the exponent is one less than the scale: 1234.5 with
    // E2 prints "1.23E+003".
    AppendExponent(out, expChar, n.digits.empty() ? 0 : n.scale - 1, 3, true);
    return out;
}

// Plain digits while the value has at most maxDigits integer digits and is at least 0.0001.
std::string FormatGeneral(const NumberBuffer& n, int maxDigits, char expChar) {
    std::string out;
    if (n.negative) out.push_back('-');
    int digPos = n.scale;
    const bool scientific = digPos > maxDigits || digPos < -3;
    // From here on, digPos 1 means a single integer digit, with the rest of the size carried by
    // the exponent.
    if (scientific) digPos = 1;
    size_t cur = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out.push_back(cur < n.digits.size() ? n.digits[cur++] : '0');
    } else {
        out.push_back('0');
    }
    if (cur < n.digits.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        out.append(n.digits, cur);
    }
    if (scientific) AppendExponent(out, expChar, n.scale - 1, 2, true);
    return out;
}

// One numeric argument, seen the way each format needs it.
struct Numeric {
    enum class Kind { Integer, Float, Double } kind = Kind::Integer;
    bool negative = false;
    uint64_t magnitude = 0;  // integers
    uint64_t bits = 0;       // integers as two's complement, for hex
    int bitWidth = 64;
    float single = 0;
    double value = 0;

    bool IsNonFinite() const { return kind != Kind::Integer && !std::isfinite(value); }

    // Floating values are cut to 7 or 15 digits before a layout rounds them again, which hides
    // binary noise: the double nearest 2.675 lies slightly below it, yet it becomes "2675" here
    // and F2 prints 2.68.
    NumberBuffer Exact() const {
        switch (kind) {
            case Kind::Float:
                return FromFloating(single, kFloatCustomDigits);
            case Kind::Double:
                return FromFloating(value, kDoubleCustomDigits);
            default:
                return FromMagnitude(magnitude, negative);
        }
    }
};

template <typename T>
Numeric MakeInteger(T v) {
    Numeric n;
    n.negative = v < 0;
    // Negating after the cast to unsigned also works for the lowest value, whose positive
    // counterpart does not fit the signed type.
    n.magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    n.bitWidth = sizeof(T) * 8;
    // Going through the unsigned type of the same width stops the sign from spreading: a 32-bit -1
    // becomes FFFFFFFF and not sixteen F digits.
    n.bits = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v));
    return n;
}

Numeric MakeNumeric(const FormatArg::Value& v) {
    if (auto p = std::get_if<int32_t>(&v)) return MakeInteger(*p);
    if (auto p = std::get_if<int64_t>(&v)) return MakeInteger(*p);
    if (auto p = std::get_if<uint64_t>(&v)) return MakeInteger(*p);
    Numeric n;
    if (auto p = std::get_if<float>(&v)) {
        n.kind = Numeric::Kind::Float;
        n.single = *p;
        // The widened copy lets the NaN and infinity tests read one field for both floating kinds,
        // while digits still come from single.
        n.value = *p;
    } else {
        n.kind = Numeric::Kind::Double;
        // Throws if the argument holds text, so FormatOne has to deal with text before calling
        // this.
        n.value = std::get<double>(v);
    }
    return n;
}

std::string DefaultText(const Numeric& num) {
    if (num.kind == Numeric::Kind::Integer) {
        std::string out = num.negative ? "-" : "";
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, num.magnitude);
        return out.append(buf, r.ptr);
    }
    if (std::isnan(num.value)) return "NaN";
    if (std::isinf(num.value)) return num.value < 0 ? "-Infinity" : "Infinity";
    const bool single = num.kind == Numeric::Kind::Float;
    NumberBuffer n = single ? FromFloating(num.single, 0) : FromFloating(num.value, 0);
    // Shortest digits alone would switch large round numbers to an exponent too early. With the
    // floor of 15, the double 1e14 prints as "100000000000000" and 1e15, one digit longer, as
    // "1E+15".
    const int maxDigits =
        std::max(static_cast<int>(n.digits.size()), single ? kFloatCustomDigits : kDoubleCustomDigits);
    return FormatGeneral(n, maxDigits, 'E');
}

std::string FormatHex(const Numeric& num, int precision, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    uint64_t bits = num.bits;
    // Shifting a 64-bit value by 64 is undefined, so full-width numbers skip the mask.
    if (num.bitWidth < 64) bits &= (uint64_t{1} << num.bitWidth) - 1;
    std::string digits;
    do {
        digits.push_back(alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    // Digits are collected lowest first, so zeros appended here end up in front after the
    // reversal: 255 with X4 gives "00FF". The cast to int keeps the "no precision" value of -1
    // from comparing as a huge number.
    if (static_cast<int>(digits.size()) < precision) digits.append(precision - digits.size(), '0');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// A letter followed only by digits is a standard format; anything else is custom.
bool IsStandard(std::string_view f) {
    if (f.empty()) return false;
    const char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return std::all_of(f.begin() + 1, f.end(), [](char d) { return d >= '0' && d <= '9'; });
}

// Returns false only for a standard format it does not support, and leaves out untouched in that
// case. An empty format gives the default text, and custom patterns are accepted as they come.
bool FormatNumeric(const Numeric& num, std::string_view f, std::string& out) {
    if (f.empty()) {
        out = DefaultText(num);
        return true;
    }
    const bool integer = num.kind == Numeric::Kind::Integer;
    if (!IsStandard(f)) {
        out = num.IsNonFinite() ? DefaultText(num) : FormatCustom(num.Exact(), f);
        return true;
    }
    // Stays -1 when no digits follow the letter, so each format can apply its own default: two
    // decimals for F, N and P, six for E.
    int precision = -1;
    if (f.size() > 1) {
        if (f.size() > 3) return false;  // more than two precision digits
        std::from_chars(f.data() + 1, f.data() + f.size(), precision);
    }
    const char letter = f[0];
    const char upper = static_cast<char>(letter & ~0x20);
    const bool knownForAll =
        upper == 'F' || upper == 'N' || upper == 'P' || upper == 'E' || upper == 'G' || upper == 'R';
    // Checked before the non-finite case, so an unsupported format fails for NaN just as it does
    // for 1.5. D and X need an integer.
    if (!knownForAll && !(integer && (upper == 'D' || upper == 'X'))) return false;
    if (num.IsNonFinite()) {
        out = DefaultText(num);
        return true;
    }
    switch (upper) {
        case 'D': {
            // The digits are made without their sign so that the zeros go between the two: -5 with
            // D3 gives "-005".
            const std::string digits = DefaultText(Numeric{.magnitude = num.magnitude});
            out.assign(num.negative ? 1 : 0, '-');
            if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
            out += digits;
            return true;
        }
        case 'X':
            out = FormatHex(num, precision, letter == 'X');
            return true;
        case 'F':
            out = FormatFixed(num.Exact(), precision < 0 ? 2 : precision, false);
            return true;
        case 'N':
            out = FormatFixed(num.Exact(), precision < 0 ? 2 : precision, true);
            return true;
        case 'P': {
            NumberBuffer n = num.Exact();
            // Moving the point in the buffer avoids a binary multiplication: 0.256 becomes 25.6
            // and P1 prints "25.6 %".
            if (!n.digits.empty()) n.scale += 2;
            out = FormatFixed(std::move(n), precision < 0 ? 2 : precision, true) + " %";
            return true;
        }
        case 'E':
            out = FormatScientific(num.Exact(), precision < 0 ? 6 : precision, letter);
            return true;
        default: {  // 'G' and 'R'
            const char expChar = letter == 'g' ? 'e' : 'E';
            if (upper == 'R' || precision <= 0) {
                out = DefaultText(num);
                if (expChar == 'e') std::replace(out.begin(), out.end(), 'E', 'e');
                return true;
            }
            // The requested digits are taken from the value itself and not from Exact(), so G17
            // can show more than 15: 0.1 prints as 0.10000000000000001.
            NumberBuffer n = num.kind == Numeric::Kind::Float    ? FromFloating(num.single, precision)
                             : num.kind == Numeric::Kind::Double ? FromFloating(num.value, precision)
                                                                 : FromMagnitude(num.magnitude, num.negative);
            // Needed for integers, which arrive with all their digits: 12345 with G2 is cut to
            // "12" at scale 5 and prints "1.2E+04".
            RoundNumber(n, precision);
            out = FormatGeneral(n, precision, expChar);
            return true;
        }
    }
}

bool FormatOne(const FormatArg& arg, std::string_view f, std::string& out) {
    // Text ignores its format, so "{0:F2}" with a string argument prints the string as it is.
    if (auto text = std::get_if<std::string_view>(&arg.Get())) {
        out.assign(*text);
        return true;
    }
    return FormatNumeric(MakeNumeric(arg.Get()), f, out);
}

size_t CodePoints(std::string_view s) {
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so padding goes by code
    // points and a two-byte letter takes one place.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits at pos into value; false when there is none or the number is absurdly large.
bool ReadNumber(std::string_view s, size_t& pos, int& value) {
    if (pos >= s.size() || !IsDecimalDigit(s[pos])) return false;
    value = 0;
    while (pos < s.size() && IsDecimalDigit(s[pos])) {
        value = value * 10 + (s[pos++] - '0');
        // Tested after each digit, so the value stays below ten million before the function gives
        // up.
        if (value >= kMaxIndexOrWidth) return false;
    }
    return true;
}

void SkipSpaces(std::string_view s, size_t& pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
}

// Appends the formatted composite; on failure returns false with the reason.
bool Compose(std::string_view s, std::span<const FormatArg> args, std::string& out, std::string& reason) {
    out.reserve(s.size() + 16 * args.size());
    std::string item;
    size_t pos = 0;
    while (pos < s.size()) {
        const char c = s[pos];
        // Outside an item a closing brace must be doubled, as must an opening one that is meant
        // literally.
        if (c == '}') {
            if (pos + 1 < s.size() && s[pos + 1] == '}') {
                out.push_back('}');
                pos += 2;
                continue;
            }
            reason = "unescaped '}' at " + std::to_string(pos);
            return false;
        }
        if (c != '{') {
            out.push_back(c);
            ++pos;
            continue;
        }
        if (pos + 1 < s.size() && s[pos + 1] == '{') {
            out.push_back('{');
            pos += 2;
            continue;
        }
        const size_t start = pos++;
        int index = 0;
        if (!ReadNumber(s, pos, index)) {
            reason = "bad item index at " + std::to_string(start);
            return false;
        }
        SkipSpaces(s, pos);
        int width = 0;
        bool leftAlign = false;
        if (pos < s.size() && s[pos] == ',') {
            ++pos;
            SkipSpaces(s, pos);
            if (pos < s.size() && s[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (!ReadNumber(s, pos, width)) {
                reason = "bad alignment at " + std::to_string(start);
                return false;
            }
            SkipSpaces(s, pos);
        }
        std::string_view format;
        if (pos < s.size() && s[pos] == ':') {
            const size_t formatStart = ++pos;
            while (pos < s.size() && s[pos] != '}' && s[pos] != '{') ++pos;
            if (pos < s.size() && s[pos] == '{') {
                reason = "'{' inside the format of the item at " + std::to_string(start);
                return false;
            }
            format = s.substr(formatStart, pos - formatStart);
        }
        if (pos >= s.size() || s[pos] != '}') {
            reason = "unclosed item at " + std::to_string(start);
            return false;
        }
        ++pos;
        // The index is checked only after the item has parsed, so a malformed item is reported as
        // such even when its index is also too high.
        if (index >= static_cast<int>(args.size())) {
            reason = "index " + std::to_string(index) + " out of range (" + std::to_string(args.size()) +
                     " arguments)";
            return false;
        }
        if (!FormatOne(args[index], format, item)) {
            reason = "unknown format \"" + std::string(format) + "\" for item " + std::to_string(index);
            return false;
        }
        const size_t length = CodePoints(item);
        // The comparison comes first because the unsigned subtraction would wrap for text wider
        // than the field. For 2.5, "{0,6:F1}" puts three spaces in front and "{0,-6:F1}" puts them
        // behind.
        const size_t pad = static_cast<size_t>(width) > length ? width - length : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += item;
        if (leftAlign) out.append(pad, ' ');
    }
    return true;
}

}  // namespace

std::string FormatArgs(std::string_view composite, std::span<const FormatArg> args) {
    std::string out;
    std::string reason;
    if (Compose(composite, args, out, reason)) return out;
    Debug::LogError("Format: bad composite format \"" + std::string(composite) + "\": " + reason);
    // Output built before the error is dropped and the caller gets the composite text unchanged.
    return std::string(composite);
}

std::string ToString(const FormatArg& value, std::string_view format) {
    std::string out;
    if (FormatOne(value, format, out)) return out;
    // The empty format works for text and numbers alike, so this second call fills out for both
    // the log line and the result.
    FormatOne(value, {}, out);
    Debug::LogError("ToString: unknown format \"" + std::string(format) + "\" for " + out);
    return out;
}

std::string ToString(int value, std::string_view format) {
    // Wrapping the value in FormatArg selects the overload above; passing the bare int would call
    // this function again without end. The other overloads do the same.
    return ToString(FormatArg(value), format);
}
std::string ToString(int64_t value, std::string_view format) {
    return ToString(FormatArg(value), format);
}
std::string ToString(float value, std::string_view format) {
    return ToString(FormatArg(value), format);
}
std::string ToString(double value, std::string_view format) {
    return ToString(FormatArg(value), format);
}

}  // namespace engine
