#pragma once
// Blackjack against the house at the bar's card table: the rules of a hand
// (totals, the shown texts, the judgement, the bet slider), the round that
// takes the bet and settles it once, the cards, the table and its panel.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

namespace blackjack {

inline constexpr int kMaxBet = 20000;
inline constexpr int kCardIds = 12;  // 1 an ace, 2..10, 11 and 12 count ten

// The value a card counts at: the id for 2..10, 10 for 11 and 12, 0 for an ace.
int CardValue(int id);

struct Totals {
    int hard = 0;  // every ace as 1
    bool hasAce = false;
    int Soft() const { return hard + 10; }
    bool SoftCounts() const { return hasAce && Soft() <= 21; }
    // What the rules judge.
    int Total() const { return SoftCounts() ? Soft() : hard; }
    // While dealt: "7/17" for a soft hand, else the total.
    std::string Shown() const;
};
Totals Count(const std::vector<int>& ids);

enum class Verdict { GoOn, DealerDraws, Win, Lose, Draw };
// The player's and dealer's totals; `dealersTurn` once the player stands.
Verdict Judge(int player, int dealer, bool dealersTurn);

struct SliderRange {
    bool canBet = false;  // false: the no-cash screen
    int min = 1, max = 0, start = 0;
};
SliderRange BetSlider(float cash);

// One hand from bet to settlement. The bet leaves the cash once, at Begin; a
// win pays twice it and a draw returns it, once, at Settle; an abandoned hand
// pays nothing.
class Round {
public:
    enum class Phase { Idle, PlayerTurn, DealerTurn, Done };
    using Draw = std::function<int()>;  // a card id, 1..12
    using Pay = std::function<void(float)>;

    // Takes the bet through `pay` (negative); false (nothing taken) for a bet below 1.
    bool Begin(int bet, const Pay& pay);
    void DealPlayer(int id) { player.push_back(id); }
    void DealDealer(int id) { dealer.push_back(id); }
    void Stand() {
        if (phase == Phase::PlayerTurn) phase = Phase::DealerTurn;
    }
    Verdict Judgement() const;
    // Pays what the verdict gives and ends the hand; a second call, or a call
    // on an unfinished hand, pays nothing. The money paid.
    float Settle(Verdict v, const Pay& pay);
    void Abandon() { phase = Phase::Idle, bet = 0; }
    // A whole hand played at once: the deal, hits while `hit` says so, the
    // dealer's draws and the settlement. The verdict.
    Verdict PlayOut(int bet, const Draw& draw, const std::function<bool(const Round&)>& hit, const Pay& pay);

    Phase phase = Phase::Idle;
    int bet = 0;
    std::vector<int> player, dealer;
    int payouts = 0;  // settlements made in this round (0 or 1)
};

}  // namespace blackjack

class GamblingPanel;

class BlackjackCard : public engine::MonoBehaviour {
public:
    struct cardbodys {
        std::vector<engine::Ref<engine::GameObject>> objs;
    };
    engine::Ref<engine::Text> cardText;
    int cardRealID = 0;
    int cardValueID = 0;
    bool isA = false;
    std::vector<cardbodys> cardbodysList;

    void Init(int id);
};

class BlackjackGame : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Play;
    std::vector<engine::Ref<BlackjackCard>> weCards, curpierCards;
    // Makes a card under the given parent (the card template).
    std::function<BlackjackCard*(engine::Transform*)> cardPrefab;
    engine::Ref<engine::Transform> weCardPos, curpierCardPos;
    engine::Vector2 offest{0.12f, 0.0f};
    bool turnMe = false, turnCurpier = false;
    std::string showingMeValue, showingCurpierValue;
    int weValue = 0, curpierValue = 0;
    engine::Ref<GamblingPanel> panel;
    engine::Ref<engine::Transform> cardSPPos;
    engine::Ref<engine::GameObject> closeObj;
    engine::Ref<engine::Transform> cardParent;
    engine::Ref<engine::GameObject> gameCam;
    engine::Ref<engine::AudioSource> cardSound;
    blackjack::Round round;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void ExitGambling();
    // The deal of a hand whose bet is taken.
    void StartGambling();
    void AddCard();
    void StopCard();
    // Destroys every card and resets the hands, turns and totals.
    void ClearTable();
    void StopRoutines() { StopAllCoroutines(); }

private:
    BlackjackCard* GetCard(bool forPlayer);
    void ShowTotals(bool dealerFirstOnly);
    void DealerTotal();
    // Judges; true when the hand goes on.
    bool CheckWinLost();
    void DoneGame(blackjack::Verdict v);
    engine::Coroutine Deal();
    engine::Coroutine Hit();
    engine::Coroutine WantEnd();
    engine::Coroutine AddCardToCurpier();
    engine::Coroutine GoStartMenu();
    engine::Coroutine MoveCard(engine::Ref<BlackjackCard> card, engine::Vector3 to, engine::Quaternion turn,
                               bool faceDown);
    engine::Coroutine TurnHoleCard(engine::Ref<BlackjackCard> card);
};

class GamblingPanel : public BaseUIPanel {
public:
    enum class GamlingState { None = 0, Start = 1, InGame = 2 };

    GamblingPanel() {
        panelID = PanelID::GamblingPanel;
        inputType = InputManager::InputType::GameUI;
        showCursor = true;
    }

    engine::Ref<BlackjackGame> game;
    engine::Ref<engine::GameObject> startPanel, inGamePanel, endGameStatus, winPanel;
    engine::Ref<engine::Text> winBetText, weStatus, curpierStatus, currentBetText;
    engine::Ref<engine::GameObject> buttonPanels, startButton, nocashPanel;
    engine::Ref<engine::Slider> betSlider;
    int bet = 0;
    engine::Ref<engine::Text> maxBetText;
    engine::Ref<engine::GameObject> exitPanel, winText, lostText, drawText;
    GamlingState state = GamlingState::None;

    void Init(const std::any& data) override;
    void Open() override;
    void Back() override;
    void Close() override;

    void ResetAllUI();
    void SetBet(float value);
    void StartButton();
    void ClickExit();
    void CloseExitPanel();
    // What the table tells the screen.
    void ShowTotals(const std::string& me, const std::string& dealer);
    void ShowButtons(bool on);
    void ShowResult(blackjack::Verdict v, int bet);
};
