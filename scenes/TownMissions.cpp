// The daily missions: the manager on the pool asset, its event handler and
// day watch, and the mission page of the pause screen with its chests, plus
// the HUD's mark that tells of mission progress made while it was closed.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "progression/MissionManager.h"
#include "progression/MissionsPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "trading/tablet/Tablet.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/localization/LocalizedText.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/UI_Manager.h"
#include "ui/widgets/Palette.h"

namespace scenekit {

namespace {
// Opens the mission page once the tablet that asked for it is put away
// (the pause screen stops the game, and with it the tablet's way down).
class OpenMissionsAfterTablet : public engine::MonoBehaviour {
public:
    // The four refs are filled in by BuildTownMissions. Update tests each one before use, so an
    // empty ref skips its step and does not stop the others.
    engine::Ref<engine::GameObject> tablet, page, mainPage;
    engine::Ref<UI_Manager> ui;
    // Set by the tablet button's click and cleared by Update once it acts, so each press opens the
    // page once.
    bool pending = false;
    // Seconds waited since the last press. The click puts it back to 0, otherwise a wait of 0.4 s
    // left from an earlier press would cut the 3 s limit to 2.6 s.
    float waited = 0.0f;

    // Waits while the tablet is still active, for at most 3 s, then opens the pause screen and
    // swaps its main page for the mission page. An empty tablet ref ends the wait at once.
    void Update() override {
        if (!pending) return;
        // Unscaled time, so the 3 s limit runs in real time whatever the game's time scale is.
        waited += engine::Time::unscaledDeltaTime;
        if (tablet && tablet->activeInHierarchy() && waited < 3.0f) return;
        pending = false;
        // The pause screen opens first and the pages are switched after it, so the choice of page
        // made here is the one that stands.
        if (ui) ui->OpenPausePanel(true);
        if (page) page->SetActive(true);
        if (mainPage) mainPage->SetActive(false);
    }
};

using engine::Color;
using engine::Ref;
using engine::Vector2;


// Hands the same button back, so a button can be created, tinted and stored in one expression. A
// button without an Image on its own object keeps its look.
engine::Button* Colored(engine::Button* b, const Color& c) {
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->color = c;
    return b;
}

engine::Text* TextOf(engine::Button* b) { return b->gameObject()->GetComponentInChildren<engine::Text>(true); }

// Builds the rows from top to bottom under box. A row's index r is at once its place on the page,
// its place in missionUIControllers and the number its two buttons pass to the panel, so the three
// must stay in step.
void BuildRows(MissionsPanel* panel, engine::Transform* box, int rows) {
    // The click handlers outlive this function, so they hold a ref and test it at each click; they
    // do not rely on the raw pointer.
    Ref<MissionsPanel> self(panel);
    for (int r = 0; r < rows; ++r) {
        // Row centres lie 104 apart: six rows stand at 250, 146, 42, -62, -166 and -270. With a
        // height of 92 that leaves a gap of 12 between rows.
        const float y = 250.0f - 104.0f * (float)r;
        auto* rowBody = Panel("Row" + std::to_string(r), box, kCenter, {-250, y}, {1060, 92}, palette::kSlate);
        auto* t = rowBody->transform();
        auto* row = rowBody->gameObject()->AddComponent<MissionUIController>();
        // The texts set here are placeholders; the row's controller keeps each label it has to
        // fill in. The slash and the coins caption stay fixed, so no field holds them.
        row->missionDescriptionTxt = Label("Description", t, "", 28, {0, 0.5f}, {250, 12}, {460, 44},
                                           engine::TextAnchor::MiddleLeft);
        row->missionProgressValueTxt = Label("Progress", t, "0", 24, {0, 0.5f}, {70, -24}, {120, 32},
                                             engine::TextAnchor::MiddleRight);
        Label("Slash", t, "/", 24, {0, 0.5f}, {145, -24}, {30, 32})->color = palette::kTextSecondary;
        row->missionTargetValueTxt = Label("Target", t, "0", 24, {0, 0.5f}, {220, -24}, {120, 32},
                                           engine::TextAnchor::MiddleLeft);
        row->missionTargetValueTxt->color = palette::kTextSecondary;
        Label("CoinsLabel", t, T("missions_coins"), 22, {1, 0.5f}, {-470, 16}, {200, 30})->color =
            palette::kTextSecondary;
        row->missionCoinTxt = Label("Coins", t, "0", 30, {1, 0.5f}, {-470, -16}, {200, 36});
        row->missionCoinTxt->color = palette::kPremium;
        // The handler captures r by value, so each button reports its own row after the loop has
        // moved on.
        row->missionClaimButton = Colored(ButtonWidget("Claim", t, T("ui_progress"), {1, 0.5f}, {-170, 0}, {300, 70},
                                                       [self, r] {
                                                           if (self) self->OnClickCompletedAndClaimedMission(r);
                                                       }),
                                          palette::kMoney);
        // Image and label are looked up once here and kept beside the button, which saves the
        // controller from searching for them. Both must be taken after the button exists.
        row->missionClaimButtonImage = row->missionClaimButton->gameObject()->GetComponent<engine::Image>();
        row->missionClaimButtonTxt = TextOf(row->missionClaimButton.get());
        // Has the same position and size as the claim button, so showing both would stack one on
        // the other. The claim button is switched off below, and a new row therefore starts with
        // the swap button in view.
        row->watchAdButton = Colored(ButtonWidget("SwapAd", t, T("missions_swap"), {1, 0.5f}, {-170, 0}, {300, 70},
                                                  [self, r] {
                                                      if (self) self->OnWatchAdToResetMissionClicked(r);
                                                  }),
                                     palette::kSecondaryButton);
        row->missionClaimButton->gameObject()->SetActive(false);
        panel->missionUIControllers.push_back(row);
    }
}

// Builds the chest column on the right, then the reward pop-up, and ties both to one controller.
// An empty list is fine: the total, the claim-all button and the pop-up are still made, just
// without chest buttons.
void BuildChests(MissionsPanel* panel, engine::Transform* box, const MissionChestList_SO& list) {
    auto* section = Panel("Chests", box, kCenter, {540, -30}, {400, 720}, palette::kSlate);
    auto* s = section->transform();
    auto* chests = section->gameObject()->AddComponent<MissionChestsUIController>();
    panel->missionChestsUIController = chests;
    chests->claimedColor = palette::kBorder;
    chests->defaultColor = palette::kSecondaryButton;
    chests->unclaimedColor = palette::kPrimary;
    Label("CoinsLabel", s, T("missions_coins"), 26, kCenter, {0, 320}, {380, 40})->color = palette::kTextSecondary;
    chests->totalCoinsTxt = Label("Total", s, "0", 52, kCenter, {0, 265}, {380, 64});
    chests->totalCoinsTxt->color = palette::kPremium;
    Ref<MissionChestsUIController> ctl(chests);
    // The column takes at most four chests and leaves out later entries of the list. Their centres
    // are 160, 30, -100 and -230, which leaves 20 between buttons of height 110.
    for (size_t i = 0; i < list.missionChests.size() && i < 4; ++i) {
        const float y = 160.0f - 130.0f * (float)i;
        // The same number is the index into the list and into chestItemViews, as no entry is
        // skipped; OnClaimChest gets it to tell which chest was pressed.
        const int position = (int)i;
        auto* button = ButtonWidget("Chest" + std::to_string(i), s, "", kCenter, {0, y}, {340, 110}, [ctl, position] {
            if (ctl) ctl->OnClaimChest(position);
        });
        // The view is filled in completely before push_back copies it; a change made to this local
        // afterwards would not reach the controller.
        MissionChestItemView view;
        view.missionChest = list.missionChests[i];
        view.missionChestButton = button;
        view.missionChestButtonImage = button->gameObject()->GetComponent<engine::Image>();
        view.missionChestCoinsTxt = TextOf(button);
        // A child of the chest's button, so it moves and hides with it. It starts switched off.
        auto* tick = Label("Claimed", button->transform(), "OK", 26, {1, 0.5f}, {-40, 0}, {60, 40});
        tick->color = palette::kMoney;
        view.chestClaimedIcon = tick->gameObject();
        tick->gameObject()->SetActive(false);
        chests->chestItemViews.push_back(view);
    }
    chests->claimeAllAvailableChestsBttn =
        Colored(ButtonWidget("ClaimAll", s, T("missions_claim_all"), kCenter, {0, -300}, {340, 76}, [ctl] {
                    if (ctl) ctl->OnClaimAllAvailableChests();
                }),
                palette::kPrimary);

    // The pop-up of what the chests paid, over the whole page.
    auto* popup = Panel("ChestRewards", box, kCenter, {0, 0}, {760, 520}, palette::kSlate);
    // The pop-up comes after the rows and the chest section under the same box, so it draws over
    // both. Building it earlier would put it beneath them.
    auto* p = popup->transform();
    chests->chestRewardPanel = popup->gameObject()->AddComponent<engine::CanvasGroup>();
    Label("Title", p, T("missions_rewards_title"), 44, kCenter, {0, 200}, {700, 60});
    // Four reward lines are made in advance at 110, 40, -30 and -100, all hidden, so showing a
    // reward means filling and switching on a line that already exists.
    for (int i = 0; i < 4; ++i) {
        auto* line = Node("Line" + std::to_string(i), p, kCenter, {0, 110.0f - 70.0f * (float)i}, {640, 60});
        MissionChestRewardView view;
        view.viewObject = line;
        view.rewardIcon = Panel("Icon", line->transform(), {0, 0.5f}, {40, 0}, {48, 48}, palette::kPremium);
        view.rewardAmountText = Label("Amount", line->transform(), "", 32, {0, 0.5f}, {360, 0}, {560, 50},
                                      engine::TextAnchor::MiddleLeft);
        line->SetActive(false);
        chests->chestRewardViews.push_back(view);
    }
    Colored(ButtonWidget("Ok", p, T("missions_rewards_ok"), kCenter, {0, -200}, {260, 70}, [ctl] {
                if (ctl) ctl->OnCloseChestRewardPanel();
            }),
            palette::kPrimary);
    popup->gameObject()->SetActive(false);
}
}  // namespace

// Expects the pause screen, the HUD, the UI manager and the player's inventory to be built
// already, since it hangs its parts on them. Without a pause screen the manager, event handler and
// timer still exist, but there is no page, mark or tablet button.
void BuildTownMissions(GameUi& ui) {
    auto* managerGo = engine::CreateGameObject("MissionManager");
    auto* manager = managerGo->AddComponent<MissionManager>();
    manager->missionPool = engine::Resources::Load<MissionPool_SO>("Missions/MissionPool");
    if (!manager->missionPool) engine::Debug::LogError("Missions: no mission pool asset; no missions are drawn");
    manager->missionAudioSource = managerGo->AddComponent<engine::AudioSource>();
    managerGo->AddComponent<MissionEventHandler>();

    if (ui.pause && ui.pause->mainPanel) {
        auto* page = Panel("MissionsPage", ui.pause->transform(), kCenter, {0, 0}, {1780, 920}, palette::kPanel);
        auto* b = page->transform();
        auto* panel = page->gameObject()->AddComponent<MissionsPanel>();
        // Attach ties the text to its key, unlike the captions made with T(), which only receive a
        // string at build time.
        LocalizedText::Attach(Label("Title", b, T("missions_title"), 52, kCenter, {-250, 390}, {1000, 70}),
                              "missions_title");
        Label("NextSet", b, T("missions_next_set"), 26, kCenter, {-620, 330}, {300, 40},
              engine::TextAnchor::MiddleRight)
            ->color = palette::kTextSecondary;
        panel->timerTxt = Label("Timer", b, "00:00:00", 30, kCenter, {-370, 330}, {180, 40},
                                engine::TextAnchor::MiddleLeft);
        // The pool decides the number of rows, up to the six that fit: a count of 4 gives 4 rows,
        // 10 gives 6, and a missing pool gives 6.
        const int rows = manager->missionPool ? manager->missionPool->dailyMissionCount : 6;
        BuildRows(panel, b, std::min(rows, 6));
        auto chestList = engine::Resources::Load<MissionChestList_SO>("Missions/MissionChests");
        if (!chestList) engine::Debug::LogError("Missions: no chest asset; the page shows no chests");
        // BuildChests receives a temporary list that ends with this statement. That works because
        // it keeps the entries it needs and no reference to the list.
        BuildChests(panel, b, chestList ? *chestList : MissionChestList_SO{});
        Ref<PausePanel> pause(ui.pause);
        engine::GameObject* pageGo = page->gameObject();
        ButtonWidget("Back", b, T("pause_back"), kCenter, {-250, -390}, {300, 70}, [pause] {
            if (pause) pause->Back();
        });
        pageGo->SetActive(false);
        // The page is listed with the pause panel's other pages, and its Back button goes through
        // PausePanel::Back.
        ui.pause->pages.push_back(pageGo);

        // The main page's way in, at the end of its column; the page grows to hold it.
        if (auto* rect = ui.pause->mainPanel->GetComponent<engine::RectTransform>())
            rect->sizeDelta = {rect->sizeDelta.x, rect->sizeDelta.y + 80};
        // The column is found by its node name. If that name changes, the button is quietly left
        // out.
        if (auto* column = ui.pause->mainPanel->transform()->Find("Buttons")) {
            Ref<engine::GameObject> pageRef(pageGo), mainRef(ui.pause->mainPanel.get());
            auto* open = ButtonWidget("Missions", column, T("pause_missions"), kCenter, {0, 0}, {440, 76},
                                      [pageRef, mainRef] {
                                          if (pageRef) pageRef->SetActive(true);
                                          if (mainRef) mainRef->SetActive(false);
                                      });
            if (auto* label = open->transform()->Find("Label"))
                LocalizedText::Attach(label->gameObject()->GetComponent<engine::Text>(), "pause_missions");
        }
        // The HUD's mark of news on the missions: part of the HUD, so that it
        // draws under the full-screen panels built after it (the skill tree),
        // and under the office's state column with its markers.
        engine::Transform* markParent = ui.hud ? ui.hud->transform()
                                        : ui.manager && ui.manager->mainPanels ? ui.manager->mainPanels->transform()
                                                                               : nullptr;
        // With neither a HUD nor main panels there is nowhere to draw the mark, and the panel's
        // icon field stays unset.
        if (markParent) {
            auto* mark = Panel("MissionNotificationIcon", markParent, {0, 1}, {60, -345}, {64, 64}, palette::kPrimary);
            Label("Text", mark->transform(), "!", 44, kCenter, {0, 0}, {64, 64});
            mark->gameObject()->SetActive(false);
            panel->missionNotificationIcon = mark->gameObject();
        }
        manager->missionsPanel = panel;

        // The tablet's way in: the tablet goes away and the pause screen opens on the page.
        auto* inv = engine::FindObjectOfType<PlayerInventory>(true);
        // The inventory's tablet may be empty or of another type; the cast then gives null and no
        // tablet button is made.
        auto* tablet = inv ? dynamic_cast<Tablet*>(inv->tablet.get()) : nullptr;
        if (engine::Transform* home =
                tablet && tablet->tabletInfoPanel ? tablet->tabletInfoPanel->transform()->Find("Pages/Home") : nullptr) {
            // Sits on the manager's object, which neither the tablet nor the pause pages switch
            // off, so its Update goes on while the tablet is put away.
            auto* opener = managerGo->AddComponent<OpenMissionsAfterTablet>();
            opener->tablet = tablet->gameObject();
            opener->page = pageGo;
            opener->mainPage = ui.pause->mainPanel.get();
            opener->ui = ui.manager;
            Ref<Tablet> tabletRef(tablet);
            Ref<OpenMissionsAfterTablet> openerRef(opener);
            // The click closes the tablet and arms the opener; the page itself opens later, from
            // the opener's Update.
            ButtonWidget("App_missions", home, T("tablet_app_missions"), kCenter, {-440, 315}, {180, 50},
                         [tabletRef, openerRef] {
                             if (tabletRef) tabletRef->SetClose();
                             if (openerRef) {
                                 openerRef->pending = true;
                                 openerRef->waited = 0.0f;
                             }
                         });
        }
    }
    // Outside the pause check, so the timer exists without a page too. Where there is a page,
    // missionsPanel is already set by now.
    managerGo->AddComponent<MissionTimer>();
}

}  // namespace scenekit
