/*
 * Plays blackjack hands for money, with the rules kept apart from the scene. blackjack::Round
 * holds the card ids, the bet and the phase, and decides every verdict; BlackjackGame shows the
 * same cards as objects and paces the hand with coroutines; GamblingPanel takes the bet and passes
 * on the buttons. A hand runs from StartButton through Begin, Deal, any number of Hit calls and
 * WantEnd to DoneGame, which settles it before the result is shown. Money moves through PayCash,
 * at Begin and at Settle. The panel stops the table's coroutines before clearing it, since a
 * running one would go on dealing.
 */
#include "leisure/Blackjack.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/HVFormat.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "core/money/CashCalls.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using engine::Quaternion;
using engine::Vector3;

namespace blackjack {

// An ace gives 0 because its worth depends on the hand; Count adds it as 1 and Totals decides
// whether it gains 10 more.
int CardValue(int id) {
    if (id == 1) return 0;
    return id >= 11 ? 10 : id;
}

std::string Totals::Shown() const {
    if (SoftCounts()) return std::to_string(hard) + "/" + std::to_string(Soft());
    return std::to_string(Total());
}

// At most one ace can count 11, as two would already make 22. Ids 1, 1 and 9 give hard 11, so the
// total is 21 and the text "11/21"; a further 5 gives hard 16, where the soft 26 no longer counts.
Totals Count(const std::vector<int>& ids) {
    Totals t;
    for (int id : ids) {
        if (id == 1) {
            t.hasAce = true;
            t.hard += 1;
        } else {
            t.hard += CardValue(id);
        }
    }
    return t;
}

Verdict Judge(int player, int dealer, bool dealersTurn) {
    if (dealer > 21) return Verdict::Win;
    // A bust ends the hand at once, but a player's 21 does not: until the player stands, the
    // answer is GoOn.
    if (player > 21) return Verdict::Lose;
    if (!dealersTurn) return Verdict::GoOn;
    // The dealer draws on 16 or less even when already ahead of the player, and stops at 17, soft
    // or hard.
    if (dealer <= 16) return Verdict::DealerDraws;
    if (player > dealer) return Verdict::Win;
    if (player < dealer) return Verdict::Lose;
    return Verdict::Draw;
}

SliderRange BetSlider(float cash) {
    SliderRange r;
    // Written as a negation so that a NaN is refused too. Less than 1 leaves canBet false.
    if (!(cash >= 1.0f)) return r;
    r.canBet = true;
    // Capped as a float before the cast, so a very large cash cannot overflow the int. Cash of
    // 37.8 gives a maximum of 37 and a start of 18; cash of 1 would start at 0 and is raised to 1.
    r.max = (int)std::min<float>(std::floor(cash), (float)kMaxBet);
    r.start = r.max / 2;
    if (r.start < r.min) r.start = r.min;
    return r;
}

// Does not look at the player's cash, so the caller must check it first. Cards of the previous
// hand are dropped here.
bool Round::Begin(int newBet, const Pay& pay) {
    if (newBet < 1) return false;
    player.clear();
    dealer.clear();
    payouts = 0;
    bet = newBet;
    phase = Phase::PlayerTurn;
    if (pay) pay(-(float)bet);
    return true;
}

Verdict Round::Judgement() const {
    // Outside a running hand there is nothing to judge, and GoOn makes Settle pay nothing.
    if (phase == Phase::Idle || phase == Phase::Done) return Verdict::GoOn;
    return Judge(Count(player).Total(), Count(dealer).Total(), phase == Phase::DealerTurn);
}

float Round::Settle(Verdict v, const Pay& pay) {
    if (phase == Phase::Idle || phase == Phase::Done) return 0;
    if (v == Verdict::GoOn || v == Verdict::DealerDraws) return 0;
    // The phase changes before `pay` is called, so even a Settle from inside that call would pay
    // nothing.
    phase = Phase::Done;
    ++payouts;
    // The stake already left at Begin. With a bet of 50, a win pays 100 for a net gain of 50, a
    // draw gives the 50 back, and a loss makes no call to `pay`.
    const float paid = v == Verdict::Win ? 2.0f * (float)bet : v == Verdict::Draw ? (float)bet : 0.0f;
    if (paid > 0 && pay) pay(paid);
    return paid;
}

// Follows the table's order: player, dealer, player, dealer, then hits, then the dealer. A refused
// bet returns GoOn without drawing a card.
Verdict Round::PlayOut(int newBet, const Draw& draw, const std::function<bool(const Round&)>& hit, const Pay& pay) {
    if (!Begin(newBet, pay)) return Verdict::GoOn;
    DealPlayer(draw());
    DealDealer(draw());
    DealPlayer(draw());
    DealDealer(draw());
    Verdict v = Judgement();
    while (v == Verdict::GoOn && hit(*this)) {
        DealPlayer(draw());
        v = Judgement();
    }
    if (v == Verdict::GoOn) {
        Stand();
        // After Stand the verdict can no longer be GoOn, so the loop below ends in a win, a loss
        // or a draw.
        v = Judgement();
        while (v == Verdict::DealerDraws) {
            DealDealer(draw());
            v = Judgement();
        }
    }
    Settle(v, pay);
    return v;
}

}  // namespace blackjack

namespace {
using blackjack::Verdict;

void PayCash(float v) { CashManager::AddCash(v, true); }

void Cursor(bool show) {
    if (EventManager::UIEvents.OpenCursor.IsSet()) EventManager::UIEvents.OpenCursor.Invoke(show);
}

void ShowPlayer(bool show) {
    if (engine::GameObject* p = EventManager::PlayerEvents.Player.get()) p->SetActive(show);
}
}  // namespace

// ---- card ------------------------------------------------------------------

void BlackjackCard::Init(int id) {
    cardRealID = id;
    isA = id == 1;
    cardValueID = blackjack::CardValue(id);
    for (auto& faces : cardbodysList)
        for (auto& f : faces.objs)
            if (f) f->SetActive(false);
    // List entry id - 1 holds the faces for that id, and one of them is picked at random. An id
    // without an entry leaves the card with no face on.
    if (id >= 1 && id <= (int)cardbodysList.size()) {
        auto& faces = cardbodysList[(size_t)id - 1].objs;
        if (!faces.empty()) {
            auto& face = faces[(size_t)engine::Random::Range(0, (int)faces.size())];
            if (face) face->SetActive(true);
        }
    }
}

// ---- table -----------------------------------------------------------------

void BlackjackGame::OnInteract() {
    if (closeObj) closeObj->SetActive(false);
    if (gameCam) gameCam->SetActive(true);
    // The table travels as a BlackjackGame pointer inside the std::any; GamblingPanel::Init must
    // cast to exactly that type.
    if (EventManager::UIEvents.OpenPanelEvent.IsSet())
        EventManager::UIEvents.OpenPanelEvent.Invoke(hub::PanelID::GamblingPanel, std::any(this));
    ShowPlayer(false);
}

void BlackjackGame::ExitGambling() {
    if (gameCam) gameCam->SetActive(false);
    if (closeObj) closeObj->SetActive(true);
    ShowPlayer(true);
}

void BlackjackGame::StartGambling() { StartCoroutine(Deal()); }

BlackjackCard* BlackjackGame::GetCard(bool forPlayer) {
    // Ids 1 to 12 are equally likely on every draw. No deck is kept, so the same id can come up
    // any number of times.
    const int id = engine::Random::Range(1, blackjack::kCardIds + 1);
    auto& hand = forPlayer ? weCards : curpierCards;
    engine::Transform* anchor = (forPlayer ? weCardPos : curpierCardPos).get();
    BlackjackCard* card = cardPrefab ? cardPrefab(cardParent.get()) : nullptr;
    if (card) {
        engine::Transform* t = card->transform();
        if (cardSPPos) t->SetPositionAndRotation(cardSPPos->position(), cardSPPos->rotation());
        card->Init(id);
        // The dealer's second card is the hole card; WantEnd turns it over later by its index 1.
        const bool faceDown = !forPlayer && hand.size() == 1;
        if (anchor) {
            // The hand's size before this card sets its offset: the third card lies two steps
            // along, 0.24 with the default `offest`.
            const float n = (float)hand.size();
            const Vector3 to = anchor->localPosition() +
                               (anchor->up() * offest.y + anchor->right() * offest.x) * n;
            StartCoroutine(MoveCard(card, to, anchor->localRotation(), faceDown));
        }
        hand.emplace_back(card);
    }
    // The round gets the id even when no card object was made, because the verdicts rest on the
    // round and not on the objects.
    if (forPlayer)
        round.DealPlayer(id);
    else
        round.DealDealer(id);
    if (cardSound) {
        cardSound->pitch = engine::Random::Range(0.8f, 1.2f);
        cardSound->Play();
    }
    return card;
}

engine::Coroutine BlackjackGame::MoveCard(engine::Ref<BlackjackCard> card, Vector3 to, Quaternion turn,
                                          bool faceDown) {
    if (!card) co_return;
    engine::Transform* t = card->transform();
    const Vector3 from = t->localPosition();
    const Quaternion start = t->localRotation();
    const Quaternion down = turn * Quaternion::Euler(180, 0, 0);
    // Turned at once, before the card travels, so the hole card's face is not shown on the way.
    if (faceDown) t->SetLocalRotation(down);
    for (float s = 0; s < 0.3f; s += engine::Time::deltaTime) {
        // ClearTable may destroy the card between frames, and `t` is valid only as long as the
        // card is.
        if (!card) co_return;
        // The card arrives after 0.2 s while its turn takes 0.3 s, hence the cap at 1.
        t->SetLocalPosition(Vector3::Lerp(from, to, std::min(1.0f, s / 0.2f)));
        if (!faceDown) t->SetLocalRotation(Quaternion::Slerp(start, turn, s / 0.3f));
        co_await engine::NextFrame();
    }
    if (!card) co_return;
    t->SetLocalPosition(to);
    t->SetLocalRotation(faceDown ? down : turn);
}

engine::Coroutine BlackjackGame::TurnHoleCard(engine::Ref<BlackjackCard> card) {
    if (!card) co_return;
    engine::Transform* t = card->transform();
    const Vector3 low = t->localPosition();
    const Vector3 high = low + Vector3(0, 0.2f, 0);
    const Quaternion from = t->localRotation();
    // MoveCard left the card half a turn from the anchor's rotation, so another half turn lays it
    // face up. The move is long over by then: Deal waits 2 s after this card before the player may
    // act.
    const Quaternion to = from * Quaternion::Euler(180, 0, 0);
    for (float s = 0; s < 1.5f; s += engine::Time::deltaTime) {
        if (!card) co_return;
        // Three steps of half a second each: lift, turn over in the air, lower.
        if (s < 0.5f)
            t->SetLocalPosition(Vector3::Lerp(low, high, s / 0.5f));
        else if (s < 1.0f)
            t->SetLocalRotation(Quaternion::Slerp(from, to, (s - 0.5f) / 0.5f));
        else
            t->SetLocalPosition(Vector3::Lerp(high, low, (s - 1.0f) / 0.5f));
        co_await engine::NextFrame();
    }
    if (!card) co_return;
    t->SetLocalPosition(low);
    t->SetLocalRotation(to);
}

void BlackjackGame::ShowTotals(bool dealerFirstOnly) {
    const blackjack::Totals me = blackjack::Count(round.player);
    weValue = me.Total();
    showingMeValue = me.Shown();
    if (dealerFirstOnly) {
        // Only the dealer's first card is open during the deal.
        if (!round.dealer.empty())
            showingCurpierValue = round.dealer[0] == 1 ? "1/11" : std::to_string(blackjack::CardValue(round.dealer[0]));
    } else {
        DealerTotal();
    }
    if (panel) panel->ShowTotals(showingMeValue, showingCurpierValue);
}

void BlackjackGame::DealerTotal() {
    const blackjack::Totals d = blackjack::Count(round.dealer);
    curpierValue = d.Total();
    showingCurpierValue = d.Shown();
}

// Does more than ask: a final verdict also settles the hand through DoneGame. Callers must stop
// when it returns false.
bool BlackjackGame::CheckWinLost() {
    const Verdict v = round.Judgement();
    if (v == Verdict::GoOn || v == Verdict::DealerDraws) return true;
    DoneGame(v);
    return false;
}

void BlackjackGame::DoneGame(Verdict v) {
    Cursor(false);
    const int bet = round.bet;
    // Paid here and not after the pause, so leaving the panel while the result is up does not lose
    // the winnings.
    round.Settle(v, PayCash);
    turnMe = turnCurpier = false;
    if (panel) panel->ShowResult(v, bet);
    StartCoroutine(GoStartMenu());
}

engine::Coroutine BlackjackGame::Deal() {
    turnMe = turnCurpier = false;
    // Even steps go to the player and odd ones to the dealer. Nothing is judged here, so a dealt
    // 21 still waits for the player to stand.
    for (int i = 0; i < 4; ++i) {
        const bool me = i % 2 == 0;
        GetCard(me);
        if (!me) ShowTotals(true);
        co_await engine::WaitForSeconds(0.5f);
        if (me) ShowTotals(true);
        co_await engine::WaitForSeconds(0.5f);
    }
    co_await engine::WaitForSeconds(1.0f);
    // Opens AddCard and StopCard, which refuse while this flag is off.
    turnMe = true;
    Cursor(true);
    if (panel) panel->ShowButtons(true);
}

void BlackjackGame::AddCard() {
    if (!turnMe || round.phase != blackjack::Round::Phase::PlayerTurn) return;
    if (panel) panel->ShowButtons(false);
    Cursor(false);
    StartCoroutine(Hit());
}

engine::Coroutine BlackjackGame::Hit() {
    turnMe = false;  // no second hit before this card is judged
    GetCard(true);
    co_await engine::WaitForSeconds(0.5f);
    ShowTotals(true);
    co_await engine::WaitForSeconds(0.5f);
    if (!CheckWinLost()) co_return;
    turnMe = true;
    co_await engine::WaitForSeconds(1.0f);
    // A stand is accepted during the wait above; the buttons then stay hidden.
    if (turnMe && round.phase == blackjack::Round::Phase::PlayerTurn) {
        Cursor(true);
        if (panel) panel->ShowButtons(true);
    }
}

void BlackjackGame::StopCard() {
    if (!turnMe || round.phase != blackjack::Round::Phase::PlayerTurn) return;
    if (panel) panel->ShowButtons(false);
    Cursor(false);
    StartCoroutine(WantEnd());
}

engine::Coroutine BlackjackGame::WantEnd() {
    turnMe = false;
    turnCurpier = true;
    // Must come before any judging: the phase is what makes Judgement compare the hands and ask
    // for dealer draws.
    round.Stand();
    weValue = blackjack::Count(round.player).Total();
    // Once the player stands, a soft hand shows its one final total: "7/17" becomes "17".
    showingMeValue = std::to_string(weValue);
    if (panel) panel->ShowTotals(showingMeValue, showingCurpierValue);
    if (curpierCards.size() > 1) co_await TurnHoleCard(curpierCards[1]);
    DealerTotal();
    if (panel) panel->ShowTotals(showingMeValue, showingCurpierValue);
    // In the dealer's turn, true can only mean DealerDraws.
    if (CheckWinLost()) StartCoroutine(AddCardToCurpier());
}

// Draws first and judges after, so it may be started only when the dealer owes a card. An ace and
// a 5 make 16; a ten then leaves 16 again, with the ace as 1, and the loop draws once more.
engine::Coroutine BlackjackGame::AddCardToCurpier() {
    while (true) {
        GetCard(false);
        co_await engine::WaitForSeconds(0.5f);
        DealerTotal();
        if (panel) panel->ShowTotals(showingMeValue, showingCurpierValue);
        co_await engine::WaitForSeconds(0.3f);
        if (!CheckWinLost()) co_return;
        co_await engine::WaitForSeconds(0.5f);
    }
}

engine::Coroutine BlackjackGame::GoStartMenu() {
    co_await engine::WaitForSeconds(2.0f);
    ClearTable();
    if (panel) panel->ResetAllUI();
    Cursor(true);
}

void BlackjackGame::ClearTable() {
    for (auto* hand : {&weCards, &curpierCards}) {
        for (auto& c : *hand)
            if (c) engine::Destroy(c->gameObject());
        hand->clear();
    }
    // An unfinished hand is given up: its bet stays with the house.
    if (round.phase != blackjack::Round::Phase::Done) round.Abandon();
    round.player.clear();
    round.dealer.clear();
    round.phase = blackjack::Round::Phase::Idle;
    turnMe = turnCurpier = false;
    weValue = curpierValue = 0;
    showingMeValue.clear();
    showingCurpierValue.clear();
    if (panel) panel->ShowTotals("", "");
}

// ---- panel -----------------------------------------------------------------

void GamblingPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    // Data of another type gives null and leaves `game` as it was.
    if (auto* const* g = std::any_cast<BlackjackGame*>(&data)) game = *g;
    if (game) game->panel = this;
}

void GamblingPanel::Open() {
    BaseUIPanel::Open();
    ResetAllUI();
}

void GamblingPanel::ResetAllUI() {
    if (game) {
        // Stopped before the clearing, or a deal in progress would put cards on the emptied table.
        game->StopRoutines();
        // Every hand is dealt from an empty table, a left one too.
        game->ClearTable();
    }
    state = GamlingState::Start;
    auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    show(startPanel, true);
    show(inGamePanel, false);
    show(buttonPanels, false);
    show(endGameStatus, false);
    show(exitPanel, false);
    // No cash manager counts as no cash and shows the no-cash screen.
    const blackjack::SliderRange range = blackjack::BetSlider(CashManager::cash ? CashManager::cash->cash : 0.0f);
    show(nocashPanel, !range.canBet);
    show(startButton, range.canBet);
    if (betSlider) {
        betSlider->gameObject()->SetActive(range.canBet);
        if (range.canBet) {
            betSlider->minValue = (float)range.min;
            betSlider->maxValue = (float)range.max;
            betSlider->wholeNumbers = true;
            betSlider->SetValueWithoutNotify((float)range.start);
            // The slider was set without a notice, so the bet and its text are updated by hand.
            SetBet((float)range.start);
        }
    }
    if (maxBetText) maxBetText->text = range.canBet ? HVHelper::GetFormatWithDollar(range.max) : "";
    ShowTotals("", "");
}

void GamblingPanel::SetBet(float value) {
    bet = (int)value;
    if (currentBetText) currentBetText->text = HVHelper::GetFormatWithDollar(bet);
}

void GamblingPanel::StartButton() {
    // Once a hand has begun the state is InGame, so a second press cannot take a second bet.
    if (state != GamlingState::Start || !game) return;
    if (betSlider) SetBet(betSlider->value());
    // The slider was set against the cash at the bet screen; the cash may have moved since.
    if (bet < 1 || !CashManager::CheckCash((float)bet)) return;
    // The bet leaves the cash here, before the first card is dealt.
    if (!game->round.Begin(bet, PayCash)) return;
    state = GamlingState::InGame;
    if (startPanel) startPanel->SetActive(false);
    if (inGamePanel) inGamePanel->SetActive(true);
    Cursor(false);
    game->StartGambling();
}

void GamblingPanel::ShowTotals(const std::string& me, const std::string& dealer) {
    if (weStatus) weStatus->text = me;
    if (curpierStatus) curpierStatus->text = dealer;
}

void GamblingPanel::ShowButtons(bool on) {
    if (buttonPanels) buttonPanels->SetActive(on);
}

void GamblingPanel::ShowResult(Verdict v, int betTaken) {
    if (buttonPanels) buttonPanels->SetActive(false);
    if (endGameStatus) endGameStatus->SetActive(true);
    if (winPanel) winPanel->SetActive(v == Verdict::Win);
    // The amount includes the stake, the same sum Settle paid: a bet of 50 shows 100.
    if (winBetText) winBetText->text = v == Verdict::Win ? HVHelper::GetFormatWithDollar(2 * betTaken) : "";
    if (winText) winText->SetActive(v == Verdict::Win);
    if (lostText) lostText->SetActive(v == Verdict::Lose);
    if (drawText) drawText->SetActive(v == Verdict::Draw);
}

// During a hand this asks first, and the hand goes on behind the question. The state stays InGame
// while the result is shown, so the question appears then too.
void GamblingPanel::Back() {
    if (state == GamlingState::InGame) {
        if (exitPanel) exitPanel->SetActive(true);
        Cursor(true);
        return;
    }
    Close();
}

void GamblingPanel::ClickExit() {
    // Leaves the state at Start, so Close does not reset a second time.
    ResetAllUI();
    Close();
}

void GamblingPanel::CloseExitPanel() {
    if (exitPanel) exitPanel->SetActive(false);
}

void GamblingPanel::Close() {
    // A hand left mid-way is given up before the screen goes.
    if (state == GamlingState::InGame) ResetAllUI();
    state = GamlingState::None;
    BaseUIPanel::Close();
    // Gives back the player and the scene's view, which OnInteract had switched off.
    if (game) game->ExitGambling();
    RaiseToGame();
}
