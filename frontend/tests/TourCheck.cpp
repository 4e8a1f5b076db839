// kr_tour_check: reads what the app's tour left behind and fails unless it holds. The analytics
// file must show the tour's events in the order a player makes them, to the publisher and to the
// app analytics alike, with their levels and parameters; the preference store must have lost the
// level and the coins to the debug panel's data reset.
// Usage: kr_tour_check ANALYTICS.jsonl PREFERENCES.sqlite FIRST_LEVEL
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/text/Parse.h"
#include "frontend/services/AnalyticsTrail.h"

namespace {

using frontend::AnalyticsTrail;

bool g_Ok = true;

void Expect(bool holds, const std::string& what) {
    std::printf("  %s: %s\n", holds ? "ok  " : "FAIL", what.c_str());
    g_Ok = g_Ok && holds;
}

// The tour's events, in the order it makes them: settings on the first menu, the first level
// passed and its multiplied reward paid when the video finished (granted, then reported), the
// shop on the next menu, the chest level and its chest opened with a video. The chest level's
// plain reward is left out: served food pays during the run, so the end money may be nothing.
std::vector<std::string> Expected(int first, const char* started, const char* completed, bool withLevel) {
    auto level = [&](const char* call, int n) {
        return withLevel ? std::string(call) + " " + std::to_string(n) : std::string(call);
    };
    return {"settings_tapped",
            level(started, first),
            level(completed, first),
            "rw_CoinRewardX_impression",
            "currencyname_earned",
            "rw_CoinRewardX_ad_completed",
            "ShopOpen",
            "ShopBuyItem",
            "ShopClose",
            level(started, first + 1),
            level(completed, first + 1),
            "rw_GiftReward_impression",
            "rw_GiftReward_ad_completed"};
}

double Number(const AnalyticsTrail::Event* e, const char* name) {
    const auto value = e ? e->Parameter(name) : std::nullopt;
    return value && value->is_number() ? value->get<double>() : -1.0;
}

std::string String(const AnalyticsTrail::Event* e, const char* name) {
    const auto value = e ? e->Parameter(name) : std::nullopt;
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const auto first = argc == 4 ? engine::ParseInt(argv[3]) : std::nullopt;
    if (!first) {
        std::fprintf(stderr, "usage: kr_tour_check ANALYTICS.jsonl PREFERENCES.sqlite FIRST_LEVEL\n");
        return 2;
    }
    std::string error;
    const auto trail = AnalyticsTrail::Read(argv[1], error);
    if (!trail) {
        std::printf("FAIL: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu calls\n", argv[1], trail->Events().size());

    for (const char* service : {"publisher", "appAnalytics"}) {
        const bool publisher = std::string(service) == "publisher";
        const auto keys = publisher ? Expected(*first, "LevelStarted", "LevelCompleted", true)
                                    : Expected(*first, "level_started", "level_completed", false);
        const AnalyticsTrail::Match match = trail->Follows(service, keys);
        Expect(match.Complete,
               std::string(service) + ": the tour's " + std::to_string(keys.size()) + " events in order" +
                   (match.Complete
                        ? ""
                        : " (" + std::to_string(match.At.size()) + " found, then no " + match.Missing + ")"));
        Expect(trail->CountPrefix(service, publisher ? "LevelFailed" : "level_failed") == 0,
               std::string(service) + ": no level failed");
        Expect(trail->Count(service, "RetryLevel") == 0, std::string(service) + ": no retry");
        Expect(trail->Count(service, "ShopBuyItem") == 1, std::string(service) + ": one item bought");
        const AnalyticsTrail::Event* buy = trail->First(service, "ShopBuyItem");
        Expect(String(buy, "Category") == "Pizza" && !String(buy, "Item").empty(),
               std::string(service) + ": the buy names a pizza item (" + String(buy, "Item") + ")");
        Expect(Number(trail->First(service, "ShopClose"), "duration") > 0.0,
               std::string(service) + ": the shop's time open is reported");
        Expect(Number(trail->First(service, "currencyname_earned"), "currencyname_count") > 0.0,
               std::string(service) + ": earnings are counted");
    }
    const AnalyticsTrail::Event* passed =
        trail->First("publisher", "LevelCompleted " + std::to_string(*first));
    Expect(Number(passed, "duration") > 1.0, "the first level's time is reported");
    const AnalyticsTrail::Event* buy = trail->First("publisher", "ShopBuyItem");
    Expect(buy && buy->Level == *first + 1, "the buy is reported on the level its menu showed");
    const AnalyticsTrail::Event* started = trail->First("appAnalytics", "level_started");
    Expect(Number(started, "level") == double(*first), "the app analytics' first start names its level");

    if (!std::filesystem::is_regular_file(argv[2])) {
        Expect(false, std::string(argv[2]) + " exists");
        std::puts("tour check: FAILED");
        return 1;
    }
    const auto store = engine::SqlitePreferenceStore::Open(argv[2]);
    Expect(store->IsPersistent(), std::string(argv[2]) + " is a readable store");
    Expect(!store->HasKey("CurrentLevelKey") && !store->HasKey("CoinCountKey"),
           "the data reset left neither the level nor the coins in the store");

    std::puts(g_Ok ? "tour check: OK" : "tour check: FAILED");
    return g_Ok ? 0 : 1;
}
