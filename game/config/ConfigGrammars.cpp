/*
 * Parses the compact texts of the remote settings into lists, maps and records. Most of the
 * parsers split at commas, strip blanks from each piece and, where the grammar has them, split
 * again at dashes before reading numbers. There are two ways to fail: a malformed number logs and
 * returns none, while a GrammarFailure is caught in the same function and logged, after which the
 * level, food and restaurant parsers return what they had gathered. The menu upgrade parser
 * returns none in both cases. No state is kept between calls.
 */
#include "game/config/ConfigGrammars.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"

namespace game {
namespace {

// An unexpected error inside a grammar: caught by the grammar itself, logged, and what was read so
// far is kept.
class GrammarFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr const char* kMissingText = "the text is missing";

// Byte length of the white-space character starting at s[i], 0 if there is none. Settings typed in
// editors carry non-breaking and other Unicode blanks, so the UTF-8 forms count as well.
size_t WhiteSpaceAt(std::string_view s, size_t i) {
    // Yields 0 past the end, so a sequence cut off by the end of the text fails to match instead
    // of reading out of bounds. The cast is needed because a signed char would make 0xC2 negative.
    const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = byte(i);
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // U+0085 and the no-break space U+00A0.
    if (c == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) return 2;
    if (c == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80) return 3;
    if (c == 0xE2 && byte(i + 1) == 0x80) {
        // The third byte selects U+2000 to U+200A, the line and paragraph separators U+2028 and
        // U+2029, or the narrow no-break space U+202F. The zero-width space U+200B ends in 0x8B
        // and is not matched.
        const unsigned d = byte(i + 2);
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;
    }
    if (c == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F) return 3;
    if (c == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) return 3;
    return 0;
}

// Byte length of the white-space character ending the text, 0 if there is none.
size_t WhiteSpaceAtEnd(std::string_view s) {
    // Tries a start one, two and three bytes before the end and accepts only a blank that reaches
    // exactly to the end. For a trailing C2 A0, length 1 sees A0 and finds nothing, then length 2
    // matches. In " x" the blank found at length 2 is one byte long, so nothing is trimmed.
    for (size_t length = 1; length <= 3 && length <= s.size(); ++length)
        if (WhiteSpaceAt(s, s.size() - length) == length) return length;
    return 0;
}

// Blanks inside the text go too: "1 - 3" becomes "1-3", and "1 2" becomes "12".
std::string RemoveWhiteSpace(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (const size_t n = WhiteSpaceAt(s, i)) {
            i += n;
        } else {
            // Copying byte by byte keeps other UTF-8 characters whole, because their continuation
            // bytes (0x80 to 0xBF) cannot begin a blank.
            out.push_back(s[i++]);
        }
    }
    return out;
}

// Returns a view into the caller's text and leaves inner blanks alone. A text of nothing but
// blanks ends up empty, which also stops both loops.
std::string_view Trim(std::string_view s) {
    while (const size_t n = WhiteSpaceAt(s, 0)) s.remove_prefix(n);
    while (const size_t n = WhiteSpaceAtEnd(s)) s.remove_suffix(n);
    return s;
}

// Like splitting in the settings' own tools: empty pieces are kept, "" is one empty piece.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    // The pieces are views into s, so the text behind it must outlive them.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(s.substr(start));
            return pieces;
        }
        pieces.push_back(s.substr(start, at - start));
        // After a trailing separator start equals the size, where substr is still valid and gives
        // the final empty piece: "1," yields "1" and "".
        start = at + 1;
    }
}

void LogFailure(std::string_view message, std::string_view data) {
    std::string line(message);
    line += data;
    engine::Debug::LogError(line);
}

void LogException(std::string_view prefix, const std::exception& error, std::string_view data) {
    std::string line(prefix);
    line += error.what();
    line += " --- data: ";
    line += data;
    engine::Debug::LogError(line);
}

}  // namespace

// A piece that does not parse discards the whole order, while an exception keeps the numbers
// appended before it.
std::optional<std::vector<int32_t>> ParseLevelOrder(std::optional<std::string_view> text) {
    // Taken outside the try block so the handler can quote it; a missing text is quoted as empty.
    const std::string_view data = text.value_or(std::string_view());
    std::vector<int32_t> order;
    try {
        if (!text) throw GrammarFailure(kMissingText);
        std::unordered_set<int32_t> seen;
        int64_t named = 0;
        const auto append = [&](int64_t first, int64_t last) {
            // 64-bit arithmetic keeps the difference of two int values from overflowing. For "5-4"
            // the step is -1 and the count is (4 - 5) * -1 + 1 = 2.
            const int64_t step = first <= last ? 1 : -1;
            const int64_t count = (last - first) * step + 1;
            // Checked before anything is added, so an oversized range contributes no numbers and
            // costs no memory. With "1-3,1-100000" the second piece asks for 100000 when 99997
            // remain, and the result is 1, 2, 3.
            if (count > LevelOrderLimit - named)
                throw GrammarFailure(engine::Format("the order names more than {0} levels", LevelOrderLimit));
            named += count;
            for (int64_t n = first;; n += step) {
                // Only the first occurrence counts, and it fixes the position: "3-1,2" gives 3, 2,
                // 1.
                if (seen.insert(int32_t(n)).second) order.push_back(int32_t(n));
                if (n == last) break;
            }
        };
        for (std::string_view rawPiece : Split(*text, ',')) {
            const std::string piece = RemoveWhiteSpace(rawPiece);
            if (piece.find('-') == std::string::npos) {
                const std::optional<int> number = engine::ParseInt(piece);
                if (!number) {
                    LogFailure("Config ParseLevel SingleNumber Parse Error with data: ", data);
                    return std::nullopt;
                }
                // A single number is a range whose ends are equal, so it shares the limit and the
                // repeat check.
                append(*number, *number);
                continue;
            }
            // A dash separates here and is not a sign: "-5" splits into an empty part and "5", and
            // "1-2-3" has three parts and is rejected.
            const std::vector<std::string_view> parts = Split(piece, '-');
            if (parts.size() != 2) {
                LogFailure("Config ParseLevel MultiNumber Length Error with data: ", data);
                return std::nullopt;
            }
            const std::optional<int> first = engine::ParseInt(parts[0]);
            if (!first) {
                LogFailure("Config ParseLevel MultiNumber FirstNumber Parse Error with data: ", data);
                return std::nullopt;
            }
            const std::optional<int> last = engine::ParseInt(parts[1]);
            if (!last) {
                LogFailure("Config ParseLevel MultiNumber SecondNumber Parse Error with data: ", data);
                return std::nullopt;
            }
            append(*first, *last);
        }
    } catch (const std::exception& error) {
        LogException("Config Parse level exception: ", error, data);
    }
    return order;
}

std::optional<std::map<std::string, int32_t>> ParseFoodStarts(std::optional<std::string_view> text) {
    const std::string_view data = text.value_or(std::string_view());
    std::map<std::string, int32_t> starts;
    try {
        if (!text) throw GrammarFailure(kMissingText);
        for (std::string_view rawPiece : Split(*text, ',')) {
            const std::string piece = RemoveWhiteSpace(rawPiece);
            // This skip is what makes an empty text give an empty map rather than an error.
            if (piece.find('-') == std::string::npos) continue;
            const std::vector<std::string_view> parts = Split(piece, '-');
            if (parts.size() != 2) {
                LogFailure("Config ParseLevel MultiNumber Length Error with data: ", data);
                return std::nullopt;
            }
            const std::optional<int> level = engine::ParseInt(parts[1]);
            if (!level) {
                LogFailure("Config ParseLevel MultiNumber SecondNumber Parse Error with data: ", data);
                return std::nullopt;
            }
            // emplace does not overwrite, so the first level given for a food stays. The repeat
            // ends the parse: "Donut-11,Donut-12,Hotdog-21" returns only Donut with 11. The name
            // is copied because the parts view the loop's local piece.
            if (!starts.emplace(std::string(parts[0]), *level).second)
                throw GrammarFailure("the food " + std::string(parts[0]) + " is given twice");
        }
    } catch (const std::exception& error) {
        LogException("Config Parse level exception: ", error, data);
    }
    return starts;
}

std::optional<RestaurantData> ParseRestaurantPrices(std::optional<std::string_view> text) {
    const std::string_view data = text.value_or(std::string_view());
    RestaurantData prices;
    try {
        if (!text) throw GrammarFailure(kMissingText);
        for (std::string_view rawPiece : Split(*text, ',')) {
            const std::string piece = RemoveWhiteSpace(rawPiece);
            const std::vector<std::string_view> parts = Split(piece, '-');
            // Parts are read in order, so a short piece fails only where a part is missing.
            const auto part = [&](size_t index) {
                // A missing part throws and keeps the earlier pieces, unlike an unreadable number,
                // which rejects them all. "0-1-0,500-1.5" returns one entry, "0-1-0,x-1-0" returns
                // none. Parts beyond the third are not looked at.
                if (index >= parts.size())
                    throw GrammarFailure("the piece \"" + piece + "\" has fewer than three parts");
                return parts[index];
            };
            const auto fail = [&]() -> std::optional<RestaurantData> {
                LogFailure("Config ParseRestaurantPrices SingleNumber Parse Error with data: ", data);
                return std::nullopt;
            };
            const std::optional<int> unlockPrice = engine::ParseInt(part(0));
            if (!unlockPrice) return fail();
            const std::optional<float> multiplier = engine::ParseFloat(part(1));
            if (!multiplier) return fail();
            const std::optional<int> rewardedCount = engine::ParseInt(part(2));
            if (!rewardedCount) return fail();
            // Appended only after all three numbers have been read, so the parallel lists keep
            // equal lengths even when a later piece fails.
            prices.UnlockPrices.push_back(*unlockPrice);
            prices.RewardMultipliers.push_back(*multiplier);
            prices.RewardedCounts.push_back(*rewardedCount);
        }
    } catch (const std::exception& error) {
        LogException("Config Parse Restaurant Prices exception: ", error, data);
    }
    return prices;
}

std::optional<MenuUpgradeData> ParseMenuUpgrade(const MenuUpgradeConfigModel& model) {
    // This is the fixed record name, so the log lines show which record failed but not its values.
    const std::string form = model.ToString();
    try {
        // The order must match the fields of MenuUpgradeData, because the numbers are handed over
        // by position: DoughPrice becomes ExtraDoughInitialPrice, and so on.
        const std::array<std::pair<const char*, const std::optional<std::string>*>, 4> texts{{
            {"DoughPrice", &model.DoughPrice},
            {"DoughPriceAddition", &model.DoughPriceAddition},
            {"OfflineEarningPrice", &model.OfflineEarningPrice},
            {"OfflineEarningPriceAddition", &model.OfflineEarningPriceAddition},
        }};
        std::array<int32_t, 4> numbers{};
        for (size_t i = 0; i < texts.size(); ++i) {
            const auto& [name, value] = texts[i];
            // Ends in the handler below, so a missing text also gives none, just with a different
            // log line from an unreadable one.
            if (!value->has_value()) throw GrammarFailure(std::string(name) + " is missing");
            const std::optional<int> number = engine::ParseInt(RemoveWhiteSpace(**value));
            if (!number) {
                engine::Debug::LogError(engine::Format(
                    "Config ParseMenuUpgradeData SingleNumber Parse Error with data: {0}", form));
                return std::nullopt;
            }
            numbers[i] = *number;
        }
        return MenuUpgradeData{numbers[0], numbers[1], numbers[2], numbers[3]};
    } catch (const std::exception& error) {
        engine::Debug::LogError(engine::Format("Config Parse Menu Upgrade Data exception: {0} --- data: {1}",
                                               error.what(), form));
        return std::nullopt;
    }
}

// One unreadable piece rejects the whole list.
std::optional<std::vector<int32_t>> ParseRateUsLevels(std::string_view text) {
    std::vector<int32_t> levels;
    for (std::string_view rawPiece : Split(text, ',')) {
        const std::optional<int> level = engine::ParseInt(RemoveWhiteSpace(rawPiece));
        if (!level) {
            LogFailure("Config ParseRateusLevels SingleNumber Parse Error with data: ", text);
            return std::nullopt;
        }
        levels.push_back(*level);
    }
    // unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

std::optional<std::vector<std::string>> ParseChestItemSet(std::string_view text) {
    // Compared before any trimming, so " -1" is not this marker and becomes an ordinary item "-1".
    if (text == "-1") return std::nullopt;
    std::vector<std::string> items;
    // Holds views into text, which stays alive for the whole call, so the set makes no string
    // copies.
    std::unordered_set<std::string_view> seen;
    for (std::string_view rawPiece : Split(text, ',')) {
        // Trimmed only at the ends, because item names may contain blanks. An empty piece counts
        // as an item: "a,,b" gives "a", "" and "b".
        const std::string_view item = Trim(rawPiece);
        if (seen.insert(item).second) items.emplace_back(item);
    }
    return items;
}

}  // namespace game
