/*
 * Fills two cards of the main menu, the daily reward calendar and the free gifts, and sets up a
 * scripted run of the case roll. Each card builder loads its list asset, puts the components on a
 * holder node under the canvas root, builds the widgets on the card and stores them in the
 * components' fields. Keeping the holder off the card means that hiding the card does not switch
 * the components off with it. Button actions go back to the components through a Ref that is
 * tested on each click. The scripted hook is separate: it waits for the menu, builds the shop's
 * case section over it and may press the first buy button.
 */
#include "scenes/MenuRewards.h"

#include <cstdlib>

#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "progression/DailyRewards.h"
#include "progression/FreeGifts.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/ShopSections.h"
#include "progression/LootCases.h"
#include "engine/core/Coroutine.h"
#include "ui/menu/MainMenu.h"
#include "ui/widgets/Palette.h"

namespace scenekit {

namespace {

using engine::Color;
using engine::Ref;
using engine::Vector2;
constexpr Vector2 kMid{0.5f, 0.5f};


// Switches off the card's "Body" text so that it does not lie under the widgets built next; a card
// without one is left as it is.
void HideBody(engine::Image* card) {
    if (auto* body = engine::UI::Find<engine::Text>(card->transform(), "Body")) body->gameObject()->SetActive(false);
}

// The anchor is the parent's upper right corner, so negative offsets move the mark inwards. It
// returns the GameObject, not the Image, because the reward and gift widgets keep their marks as
// whole objects, box and glyph together.
engine::GameObject* Mark(const std::string& name, engine::Transform* parent, Vector2 pos, const Color& c,
                         const std::string& glyph) {
    auto* box = Panel(name, parent, {1.0f, 1.0f}, pos, {44, 44}, c);
    Label("Glyph", box->transform(), glyph, 28, kMid, {0, 0}, {44, 44});
    return box->gameObject();
}

class ScriptedCaseRoll : public engine::MonoBehaviour {
public:
    engine::Ref<MainMenu> menu;
    engine::Ref<engine::Transform> canvas;
    // With `open` false the run stops once the case section is on screen. `skip` matters only when
    // `open` is true, as it cuts short the roll that the click began.
    bool skip = false, open = true;
    void Start() override { StartCoroutine(Run()); }

private:
    engine::Coroutine Run() {
        // Waits at most 600 frames for the menu root to be active, then goes on either way; ten
        // more frames follow before the scene is touched.
        for (int f = 0; f < 600 && !(menu && menu->menuRoot && menu->menuRoot->activeSelf()); ++f)
            co_await engine::NextFrame();
        for (int f = 0; f < 10; ++f) co_await engine::NextFrame();
        // Both references are tested again here because many frames have passed since they were
        // set, and the steps below use them directly.
        if (!menu || !canvas) co_return;
        // The daily rewards and the tutorial are put away first, so that neither covers the case
        // section.
        if (menu->dailyRewardsCanvasGroup) menu->dailyRewardsCanvasGroup->gameObject()->SetActive(false);
        if (auto* tutorial = engine::GameObject::Find("MenuTutorial")) tutorial->SetActive(false);
        auto* holder = Stretched("ShopHolder", canvas.get());
        holder->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.6f);
        auto* section = BuildShopCaseSection(holder->transform());
        co_await engine::NextFrame();
        auto* cases = section->GetComponent<CasePurchasing>();
        // For "case=section" the run ends here with the section left showing. The first buy button
        // is tested too, since it is clicked next.
        if (!cases || !cases->buyButtons[0] || !open) co_return;
        engine::UI::Click(cases->buyButtons[0].get());
        CaseContentOpener* opener = cases->caseContentOpener.get();
        // Read in the same frame as the click, so it logs 1 only if the click itself set the roll
        // going.
        engine::Debug::Log(std::string("Cases: roll started=") + (opener && opener->IsRolling() ? "1" : "0"));
        if (skip && opener) opener->SkipScrollAnimation();
    }
};

}  // namespace

// Looks for the words anywhere in the variable, so they can stand among other script entries.
// "case=roll" gives open without skip, "case=result" gives open and skip, and "case=section" alone
// gives neither. With none of them no hook is made. The null test must come first, as a
// std::string cannot be built from a null pointer.
void BuildScriptedCaseRoll(MainMenu* menu, engine::Transform* canvas) {
    const char* script = std::getenv("CARLOT_SCRIPTED_UI");
    if (!script) return;
    const std::string s(script);
    const bool roll = s.find("case=roll") != std::string::npos, result = s.find("case=result") != std::string::npos;
    const bool shown = s.find("case=section") != std::string::npos;
    if (!roll && !result && !shown) return;
    auto* hook = engine::CreateGameObject("ScriptedCaseRoll")->AddComponent<ScriptedCaseRoll>();
    hook->menu = Ref<MainMenu>(menu);
    hook->canvas = Ref<engine::Transform>(canvas);
    hook->skip = result;
    hook->open = roll || result;
}

// Splits the work between two components on one holder: DailyRewards gets the reward list, and
// DailyRewardsInterface gets the widgets and a reference to the first. If the list asset is
// missing, an error is logged and the seven day tiles are still built.
void BuildMenuDailyRewards(engine::Image* card) {
    HideBody(card);
    auto* t = card->transform();
    auto list = engine::Resources::Load<DailyRewardList>("DailyRewards/DailyRewardList");
    if (!list) engine::Debug::LogError("Daily rewards: the reward list asset is missing; the calendar stays empty");
    auto* holder = Node("DailyRewardsCalendar", CanvasRoot(t), kMid, {0, 0}, {10, 10});
    auto* rewards = holder->AddComponent<DailyRewards>();
    if (list) rewards->rewards = list->rewards;
    auto* ui = holder->AddComponent<DailyRewardsInterface>();
    ui->dailyRewards = Ref<DailyRewards>(rewards);
    ui->carsDataMobile = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);

    const int days = 7;
    for (int d = 0; d < days; ++d) {
        // Centres the seven tiles on the card: day 1 is at -540, day 4 at -540 + 540 = 0 and day 7
        // at 540. The step of 180 leaves 16 units between tiles 164 wide.
        const float x = -540.0f + 180.0f * d;
        auto* bg = Panel("Day" + std::to_string(d + 1), t, kMid, {x, 60}, {164, 250}, palette::kSecondaryButton);
        auto* w = bg->gameObject()->AddComponent<DailyRewardUI>();
        w->canvasGroup = Ref<engine::CanvasGroup>(bg->gameObject()->AddComponent<engine::CanvasGroup>());
        w->imageRewardBackground = Ref<engine::Image>(bg);
        w->colorUnclaimed = palette::kSecondaryButton;
        w->colorClaim = palette::kPrimary;
        w->isLastDay = d == days - 1;
        w->textDay = Ref<engine::Text>(Label("DayText", bg->transform(), "", 26, {0.5f, 1.0f}, {0, -28}, {160, 36}));
        // A day past the end of the list counts as Money, which keeps the index in range. With a
        // list of five, days 6 and 7 get the money colour, as do all seven when there is no list.
        const auto kind = list && d < (int)list->rewards.size() ? list->rewards[(size_t)d].rewardType : Reward::RewardType::Money;
        const Color picture = kind == Reward::RewardType::HVCoin ? palette::kPremium
                              : kind == Reward::RewardType::Case ? Color(0.80f, 0.50f, 0.25f, 1)
                              : kind == Reward::RewardType::Car  ? Color(0.85f, 0.87f, 0.92f, 1)
                                                                 : palette::kMoney;
        w->imageReward = Ref<engine::Image>(Panel("Picture", bg->transform(), kMid, {0, 10}, {96, 72}, picture));
        w->textReward = Ref<engine::Text>(Label("RewardText", bg->transform(), "", 22, {0.5f, 0.0f}, {0, 44}, {160, 56}));
        // The check and the lock are placed on the same corner spot, so only one of them can be
        // read at a time.
        w->checkMark = Ref<engine::GameObject>(Mark("Check", bg->transform(), {-26, -26}, palette::kMoney, "v"));
        w->lockImage = Ref<engine::GameObject>(Mark("Lock", bg->transform(), {-26, -26}, palette::kBorder, "x"));
        // Added in day order, so index 0 is day 1, matching the order of the reward list used
        // above.
        ui->dailyRewardsUI.emplace_back(w);
    }
    // The buttons sit on the card and the interface on the holder, so the two can go away at
    // different times; each button action tests this reference before it calls.
    Ref<DailyRewardsInterface> self(ui);
    ui->textTimeDue = Ref<engine::Text>(Label("TimeDue", t, "", 28, kMid, {0, -120}, {1000, 44}));
    ui->textTimeDue->color = palette::kPremium;
    auto* claim = Styled(ButtonWidget("Claim", t, T("daily_claim"), {0.5f, 0.0f}, {-330, 160}, {300, 70}, [self] {
                             if (self) self->OnClaimButton();
                         }),
                         palette::kPrimary);
    ui->buttonClaim = Ref<engine::Button>(claim);
    // A canvas group on the button lets the interface fade the background and the label as one.
    ui->claimButtonCanvasGroup = Ref<engine::CanvasGroup>(claim->gameObject()->AddComponent<engine::CanvasGroup>());
    auto* twice = Styled(ButtonWidget("DoubleIt", t, T("daily_double_it"), {0.5f, 0.0f}, {0, 160}, {320, 70}, [self] {
                             if (self) self->DoubleItButton();
                         }),
                         palette::kMoney);
    ui->buttonDoubleIt = Ref<engine::Button>(twice);
    ui->doubleItButtonCanvasGroup = Ref<engine::CanvasGroup>(twice->gameObject()->AddComponent<engine::CanvasGroup>());
    // The shine is a child of the button, so it moves and fades with it. It is a strip 6 units
    // high along the upper edge.
    auto* shine = Panel("Shine", twice->transform(), {0.5f, 1.0f}, {0, 4}, {320, 6}, palette::kPremium);
    ui->doubleItButtonShineObject = Ref<engine::GameObject>(shine->gameObject());

    auto* popup = Panel("RewardPopup", t, kMid, {0, 0}, {760, 420}, palette::kSlate);
    ui->panelReward = Ref<engine::GameObject>(popup->gameObject());
    Label("Title", popup->transform(), T("daily_reward_title"), 36, {0.5f, 1.0f}, {0, -50}, {700, 50});
    ui->imageReward = Ref<engine::Image>(Panel("Picture", popup->transform(), kMid, {0, 40}, {140, 100}, palette::kPremium));
    ui->textReward = Ref<engine::Text>(Label("Text", popup->transform(), "", 32, kMid, {0, -50}, {700, 50}));
    Styled(ButtonWidget("Ok", popup->transform(), T("daily_reward_ok"), {0.5f, 0.0f}, {0, 60}, {260, 64}, [self] {
               if (self) self->CloseRewardPopup();
           }),
           palette::kPrimary);
    // Hidden only after its contents are on it; until the interface shows it, the calendar starts
    // without a popup.
    popup->gameObject()->SetActive(false);
}

// The panel component is made first, then the tiles and the timer, and FreeGifts last, once there
// is something to connect it to. `opener` may be null, in which case the gifts can still be asked
// for with the card's own ad button.
void BuildMenuFreeGifts(engine::Image* card, engine::Button* opener, MainMenu* menu) {
    HideBody(card);
    auto* t = card->transform();
    auto list = engine::Resources::Load<FreeGiftsDataList_SO>("FreeGifts/FreeGiftsDataList");
    if (!list) engine::Debug::LogError("Free gifts: the gift list asset is missing; no gifts are offered");
    auto* holder = Node("FreeGiftsTimer", CanvasRoot(t), kMid, {0, 0}, {10, 10});
    auto* panel = holder->AddComponent<FreeGiftsPanel>();
    for (int i = 0; i < 7; ++i) {
        const float x = -540.0f + 180.0f * i;
        auto* bg = Panel("Gift" + std::to_string(i), t, kMid, {x, 60}, {164, 250}, palette::kSecondaryButton);
        auto* w = bg->gameObject()->AddComponent<FreeGiftUIPart>();
        // Zero-based, and the same number is in the tile's name, which the loop further down uses
        // to find it again.
        w->giftIndex = i;
        w->backgroundImage = Ref<engine::Image>(bg);
        w->unClaimedBackground = palette::kSecondaryButton;
        w->nextClaimeBackground = palette::kPrimary;
        w->giftImage = Ref<engine::Image>(Panel("Picture", bg->transform(), kMid, {0, 30}, {96, 72}, palette::kMoney));
        w->giftNameText = Ref<engine::Text>(Label("Name", bg->transform(), "", 22, {0.5f, 0.0f}, {0, 50}, {160, 60}));
        w->claimedImage = Ref<engine::GameObject>(Mark("Claimed", bg->transform(), {-26, -26}, palette::kMoney, "v"));
        w->lockImage = Ref<engine::GameObject>(Mark("Lock", bg->transform(), {-26, -26}, palette::kBorder, "x"));
        w->isAvailableLockImage =
            Ref<engine::GameObject>(Mark("Ready", bg->transform(), {-26, -26}, palette::kPremium, "!"));
        // All seven tiles start hidden, unlike the days of the calendar, so a tile without a gift
        // does not have to be cleared away.
        bg->gameObject()->SetActive(false);
    }
    // The label and the running time share this one parent, so switching `timerObject` shows or
    // hides both.
    auto* timer = Node("Timer", t, kMid, {0, -120}, {800, 50});
    Label("Label", timer->transform(), T("free_gift_next_in"), 26, kMid, {-120, 0}, {300, 44})->color =
        palette::kTextSecondary;
    panel->timerTxt = Ref<engine::Text>(Label("Time", timer->transform(), "", 30, kMid, {120, 0}, {240, 44}));
    panel->timerTxt->color = palette::kPremium;
    panel->timerObject = Ref<engine::GameObject>(timer);
    timer->SetActive(false);
    auto* gifts = holder->AddComponent<FreeGifts>();
    gifts->freeGiftsDataList = list;
    gifts->freeGiftPanel = Ref<FreeGiftsPanel>(panel);
    // Finds the tiles again by the names given above, so a changed name must be changed in both
    // loops. A tile that is not found is skipped, and the position in this list equals giftIndex
    // only while all seven are found.
    for (int i = 0; i < 7; ++i)
        if (auto* p = engine::UI::Find<engine::Image>(t, "Gift" + std::to_string(i)))
            gifts->freeGiftsUIPart.emplace_back(p->gameObject()->GetComponent<FreeGiftUIPart>());
    Ref<FreeGifts> self(gifts);
    panel->watchAdButton = Ref<engine::Button>(
        Styled(ButtonWidget("WatchAd", t, T("free_gift_watch_ad"), {0.5f, 0.0f}, {-170, 160}, {380, 70}, [self] {
                   if (self) self->WatchRewardVideo();
               }),
               palette::kPrimary));
    // The menu's gift button opens the panel and asks for the gift's ad at once.
    Ref<MainMenu> menuRef(menu);
    if (opener)
        opener->onClick.Add(gifts, [self, menuRef] {
            // Before a game has started, the click asks for no ad. The menu is held by a Ref as
            // well and tested before it is questioned.
            if (self && menuRef && menuRef->IsGameStarted()) self->WatchRewardVideo();
        });
}

}  // namespace scenekit
