// The rules of a hand at the bar's card table: totals and their shown texts,
// the judgement, the bet slider, a round's single settlement, and 100 000
// seeded hands whose house edge matches the one the rules imply.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "leisure/Blackjack.h"

namespace {

using blackjack::Verdict;

TEST(BlackjackTotals, SoftAndHardTotalsAndTheirTexts) {
    struct Case {
        std::vector<int> cards;
        int total;
        const char* shown;
    };
    const Case cases[] = {
        {{1, 1, 9}, 21, "11/21"},   // two aces and a nine, before he stands
        {{1, 6}, 17, "7/17"},       // the dealer's ace and six
        {{1, 6, 10}, 17, "17"},     // the ace counts one once ten comes
        {{1}, 11, "1/11"},
        {{1, 10}, 21, "11/21"},     // two cards to 21 are no more than 21
        {{11, 12}, 20, "20"},       // ids 11 and 12 count ten
        {{10, 6, 9}, 25, "25"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 12, "12"},
        {{}, 0, "0"},
    };
    for (const Case& c : cases) {
        const blackjack::Totals t = blackjack::Count(c.cards);
        EXPECT_EQ(t.Total(), c.total) << c.shown;
        EXPECT_EQ(t.Shown(), c.shown) << c.shown;
    }
    EXPECT_EQ(blackjack::CardValue(1), 0);
    EXPECT_EQ(blackjack::CardValue(7), 7);
    EXPECT_EQ(blackjack::CardValue(12), 10);
}

TEST(BlackjackJudge, BustsTurnsAndTheDealersSeventeen) {
    struct Case {
        int player, dealer;
        bool dealersTurn;
        Verdict v;
    };
    const Case cases[] = {
        {22, 10, false, Verdict::Lose},  // a bust loses at once, in his own turn
        {15, 9, false, Verdict::GoOn},
        {21, 10, false, Verdict::GoOn},  // 21 still has to stand
        {18, 16, true, Verdict::DealerDraws},
        {18, 18, true, Verdict::Draw},
        {19, 20, true, Verdict::Lose},
        {20, 17, true, Verdict::Win},
        {12, 23, true, Verdict::Win},
        {21, 21, true, Verdict::Draw},   // a dealer reaching 21 draws level
    };
    for (const Case& c : cases)
        EXPECT_EQ(blackjack::Judge(c.player, c.dealer, c.dealersTurn), c.v) << c.player << " v " << c.dealer;
}

TEST(BlackjackBetSlider, RangeFollowsTheCash) {
    struct Case {
        float cash;
        bool canBet;
        int max, start;
    };
    const Case cases[] = {
        {50000, true, 20000, 10000}, {300, true, 300, 150}, {20000, true, 20000, 10000},
        {300.9f, true, 300, 150},    {1, true, 1, 1},       {0.99f, false, 0, 0},
        {0, false, 0, 0},            {-50, false, 0, 0},
    };
    for (const Case& c : cases) {
        const blackjack::SliderRange r = blackjack::BetSlider(c.cash);
        EXPECT_EQ(r.canBet, c.canBet) << c.cash;
        if (!c.canBet) continue;
        EXPECT_EQ(r.min, 1);
        EXPECT_EQ(r.max, c.max) << c.cash;
        EXPECT_EQ(r.start, c.start) << c.cash;
    }
}

// Draws a fixed list of cards, in order.
blackjack::Round::Draw Deck(std::vector<int> cards) {
    auto at = std::make_shared<size_t>(0);
    return [cards, at] { return cards[(*at)++ % cards.size()]; };
}

TEST(BlackjackRound, ABetLeavesOnceAndIsSettledOnce) {
    struct Case {
        const char* name;
        std::vector<int> deck;  // player, dealer, player, dealer, then the draws
        int hits;
        Verdict v;
        float back;
    };
    const Case cases[] = {
        {"player 18 v dealer 18", {10, 10, 8, 8}, 0, Verdict::Draw, 100},
        {"player 19 v dealer 20", {10, 10, 9, 12}, 0, Verdict::Lose, 0},
        {"dealer ace six stands", {10, 1, 8, 6}, 0, Verdict::Win, 200},
        {"dealer ace six ten draws on", {10, 1, 9, 6, 10, 3}, 0, Verdict::Win, 200},
        {"player busts", {10, 5, 6, 6, 9}, 1, Verdict::Lose, 0},
        {"dealer busts", {10, 10, 7, 6, 8}, 0, Verdict::Win, 200},
    };
    for (const Case& c : cases) {
        float cash = 1000;
        int paid = 0;
        auto pay = [&](float v) { cash += v, ++paid; };
        blackjack::Round round;
        int hits = c.hits;
        const Verdict v = round.PlayOut(100, Deck(c.deck), [&](const blackjack::Round&) { return hits-- > 0; }, pay);
        EXPECT_EQ(v, c.v) << c.name;
        EXPECT_FLOAT_EQ(cash, 1000 - 100 + c.back) << c.name;
        EXPECT_EQ(round.payouts, 1) << c.name;
        // Settling again, or with another verdict, pays nothing.
        EXPECT_EQ(round.Settle(Verdict::Win, pay), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(cash, 1000 - 100 + c.back) << c.name;
        EXPECT_EQ(paid, c.back > 0 ? 2 : 1) << c.name;
    }
    // A player who busts never sees the dealer's face-down card turned or drawn to.
    blackjack::Round bust;
    bust.PlayOut(10, Deck({10, 5, 6, 6, 9}), [](const blackjack::Round&) { return true; }, nullptr);
    EXPECT_EQ(bust.dealer.size(), 2u);
    // A bet below 1 is not taken; a hand given up pays nothing.
    float cash = 50;
    blackjack::Round r;
    EXPECT_FALSE(r.Begin(0, [&](float v) { cash += v; }));
    EXPECT_TRUE(r.Begin(20, [&](float v) { cash += v; }));
    r.Abandon();
    EXPECT_EQ(r.Settle(Verdict::Win, [&](float v) { cash += v; }), 0.0f);
    EXPECT_FLOAT_EQ(cash, 30);
}

// The house edge of "hit below 17" under these rules (an endless shoe of ids
// 1..12, the dealer standing on every 17, no bonus for two-card 21s, the
// player's bust losing first): both hands end with one distribution, and the
// edge is what that distribution gives. 0.0732 of the bet.
double ImpliedEdge() {
    std::map<std::pair<int, bool>, std::map<int, double>> memo;
    std::function<std::map<int, double>(int, bool)> final = [&](int hard, bool ace) {
        auto key = std::make_pair(hard, ace);
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        const int total = ace && hard + 10 <= 21 ? hard + 10 : hard;
        std::map<int, double> out;
        if (total > 21)
            out[22] = 1;
        else if (total >= 17)
            out[total] = 1;
        else
            for (int id = 1; id <= 12; ++id)
                for (auto [t, p] : final(hard + (id == 1 ? 1 : blackjack::CardValue(id)), ace || id == 1))
                    out[t] += p / 12.0;
        memo[key] = out;
        return out;
    };
    auto f = final(0, false);
    double ev = -f[22];
    for (int p = 17; p <= 21; ++p) {
        double beats = f[22];
        for (int d = 17; d <= 21; ++d) beats += d < p ? f[d] : d > p ? -f[d] : 0;
        ev += f[p] * beats;
    }
    return -ev;
}

TEST(BlackjackTable, HundredThousandSeededHandsKeepTheHouseEdgeAndTheMoney) {
    constexpr int kHands = 100000;
    const double implied = ImpliedEdge();
    EXPECT_NEAR(implied, 0.0732, 0.0005);
    std::mt19937 rng(20261230);
    std::uniform_int_distribution<int> card(1, 12);
    const blackjack::Round::Draw draw = [&] { return card(rng); };
    std::uniform_int_distribution<int> bets(1, 20000);
    double cash = 1e12, staked = 0, returned = 0;
    int settledTwice = 0, wins = 0, draws = 0, losses = 0;
    std::vector<double> unit;  // the player's result per unit bet
    unit.reserve(kHands);
    for (int i = 0; i < kHands; ++i) {
        const int bet = bets(rng);
        double paidThisHand = 0;
        int pays = 0;
        blackjack::Round round;
        const Verdict v = round.PlayOut(
            bet, draw, [](const blackjack::Round& r) { return blackjack::Count(r.player).Total() < 17; },
            [&](float m) {
                cash += m;
                if (m > 0) paidThisHand += m, ++pays;
                if (m < 0) staked -= m;
            });
        returned += paidThisHand;
        if (round.Settle(Verdict::Win, [&](float m) { cash += m, ++pays; }) != 0 || pays > 1) ++settledTwice;
        const double expect = v == Verdict::Win ? 2.0 * bet : v == Verdict::Draw ? bet : 0.0;
        ASSERT_DOUBLE_EQ(paidThisHand, expect) << i;
        (v == Verdict::Win ? wins : v == Verdict::Draw ? draws : losses)++;
        unit.push_back(paidThisHand / bet - 1.0);
    }
    EXPECT_EQ(settledTwice, 0);
    EXPECT_EQ(wins + draws + losses, kHands);
    // Every coin is the stake taken or a payout made.
    EXPECT_DOUBLE_EQ(cash, 1e12 - staked + returned);
    double mean = 0, var = 0;
    for (double u : unit) mean += u;
    mean /= kHands;
    for (double u : unit) var += (u - mean) * (u - mean);
    const double se = std::sqrt(var / (kHands - 1) / kHands);
    // Within four standard errors (about 0.012) of the implied edge.
    EXPECT_NEAR(-mean, implied, 4 * se) << "edge " << -mean << " implied " << implied;
}

}  // namespace
