// The entry scene and the main menu scene.
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "online/NetworkConnectionChecker.h"
#include "ui/entry/AuthController.h"
#include "ui/leaderboard/HV_LeaderboardDisplayer.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "core/remote/HV_RemoteConfig.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UI.h"
#include "scenes/SceneKit.h"
#include "scenes/ShopStore.h"
#include "scenes/TownKit.h"
#include "scenes/UiSounds.h"
#include "ui/localization/LocalizedText.h"
#include "ui/menu/MainMenu.h"
#include "ui/store/Purchasing.h"
#include "ui/widgets/Palette.h"
#include "scenes/MenuCarInventory.h"
#include "scenes/MenuRewards.h"
#include "scenes/Scenes.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

using scenekit::kCenter;
using scenekit::T;

// A button in the menu's style: orange for the main action, slate blue otherwise.
engine::Button* MenuButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           Vector2 anchor, Vector2 pos, Vector2 size, bool primary, std::function<void()> fn) {
    // The widget comes back in the kit's default look, and the lines below restyle it. The
    // callback is moved in, so fn is empty after this line.
    engine::Button* b = scenekit::ButtonWidget(name, parent, label, anchor, pos, size, std::move(fn));
    // The image carries the button's own colour. The state colours below are plain greys around
    // 1.0, the same for both kinds of button, so a new base colour needs no new set of them.
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->color = primary ? palette::kPrimary : palette::kSecondaryButton;
    b->colors.highlightedColor = Color(1.08f, 1.08f, 1.08f, 1.0f);
    b->colors.selectedColor = Color(1.12f, 1.12f, 1.12f, 1.0f);
    b->colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1.0f);
    b->colors.disabledColor = Color(1.0f, 1.0f, 1.0f, 0.4f);
    return b;
}

// A bordered slate card.
engine::Image* Card(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    // The border is 2 units larger than the card and sits behind it, so 1 unit shows on each side:
    // a 1000 by 560 card gets a 1002 by 562 border. The inner panel is what the caller receives,
    // so positions on the card are relative to the inner size and the border is its parent.
    auto* border = scenekit::Panel(name, parent, anchor, pos, {size.x + 2, size.y + 2}, palette::kBorder);
    auto* inner = scenekit::Panel("Inner", border->transform(), kCenter, {0, 0}, size, palette::kPanel);
    // The card takes pointer hits itself, so a click between its buttons lands on the card and not
    // on what lies behind it.
    inner->raycastTarget = true;
    return inner;
}

// A hidden full-screen overlay with a dimmed backdrop and a centred card;
// returns the card. `group` receives a canvas group for fading overlays.
engine::Image* Overlay(const std::string& name, engine::Transform* parent, Vector2 size, const std::string& title,
                       const std::string& body, engine::CanvasGroup** group = nullptr) {
    // Builds three levels: the stretched root with the backdrop, the border named Card, and the
    // inner panel that is returned. OverlayRoot depends on exactly this depth, so a level added
    // here has to be added there too.
    auto* root = scenekit::Stretched(name, parent);
    root->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.6f);
    // The group goes on the root, so fading it takes the backdrop along with the card. Callers
    // that pass the same variable to several overlays must store the pointer before the next call
    // replaces it.
    if (group) *group = root->AddComponent<engine::CanvasGroup>();
    auto* card = Card("Card", root->transform(), kCenter, {0, 0}, size);
    scenekit::Label("Title", card->transform(), title, 40, {0.5f, 1.0f}, {0, -60}, {size.x - 48, 60});
    // The label is made even when the body is empty, because some callers look it up later by the
    // name Body and hand it to a handler. It leaves 240 units of the card's height for the title
    // and buttons: a 400 high card gets a 160 high body.
    auto* text = scenekit::Label("Body", card->transform(), body, 26, kCenter, {0, 10}, {size.x - 96, size.y - 240});
    text->color = palette::kTextSecondary;
    // Hidden last, so each overlay stays out of sight until a button or a component activates its
    // root.
    root->SetActive(false);
    return card;
}

engine::GameObject* OverlayRoot(engine::Image* card) {
    // Climbs from the inner panel to the border and from there to the overlay's root. It fits only
    // cards made by Overlay; for a plain Card the second step would reach whatever the card was
    // placed on.
    return card->transform()->parent()->parent()->gameObject();
}

// The leaderboard overlay: 50 rows in two columns, the player's own row, the
// waiting and error lines and the refresh button; opened from `opener`.
void BuildLeaderboardPanel(engine::Transform* canvas, engine::Button* opener) {
    // The body stays empty because the board covers the card. The displayer is added to a child of
    // the overlay, so it is inactive together with the overlay until the opener shows the root.
    auto* card = Overlay("LeaderboardPanel", canvas, {1500, 960}, T("leaderboard_title"), "");
    auto* root = OverlayRoot(card);
    auto* k = card->transform();
    auto* shown = engine::CreateGameObject("Board", k);
    auto* shownRect = shown->AddComponent<engine::RectTransform>();
    shownRect->anchorMin = shownRect->anchorMax = kCenter;
    shownRect->sizeDelta = {1500, 960};
    auto* d = shown->AddComponent<HV_LeaderboardDisplayer>();
    auto* rows = scenekit::Node("Rows", shown->transform(), kCenter, {0, 20}, {1440, 680});
    d->slotParent = rows;
    // Makes one row and returns its slot, for the list and for the player's own line. The name
    // column takes what the fixed columns leave: 280 units in a 700 wide row, 580 in a 1000 wide
    // one. The row's position is relative to the centre of its parent.
    auto row = [&](const std::string& name, engine::Transform* parent, Vector2 pos, float width) {
        auto* bg = scenekit::Panel(name, parent, {0.5f, 0.5f}, pos, {width, 25}, palette::kSecondaryButton);
        auto* slot = bg->gameObject()->AddComponent<LeaderBoardSlot>();
        auto* t = bg->transform();
        slot->rankText = scenekit::Label("Rank", t, "", 18, {0.0f, 0.5f}, {40, 0}, {70, 25}, engine::TextAnchor::MiddleLeft);
        slot->classText = scenekit::Label("Class", t, "", 18, {0.0f, 0.5f}, {150, 0}, {130, 25}, engine::TextAnchor::MiddleLeft);
        slot->playerNameText =
            scenekit::Label("Name", t, "", 18, {0.0f, 0.5f}, {width * 0.5f, 0}, {width - 420, 25}, engine::TextAnchor::MiddleLeft);
        slot->pointText = scenekit::Label("Score", t, "", 18, {1.0f, 0.5f}, {-70, 0}, {130, 25}, engine::TextAnchor::MiddleRight);
        slot->pointText->color = palette::kMoney;
        // Rows start hidden, so a board without data shows no blank bars.
        bg->gameObject()->SetActive(false);
        return slot;
    };
    // The first 25 slots fill the left column and the rest the right one, from top to bottom.
    // Index 0 sits at (-362, 324), index 24 at (-362, -324) and index 25 at (362, 324). A step of
    // 27 for 25 high rows leaves a gap of 2, and the columns stand 24 apart. The list's order is
    // the order of the rows on screen, so slots must be pushed in this sequence.
    for (int i = 0; i < 50; ++i)
        d->slots.push_back(row("Slot" + std::to_string(i + 1), rows->transform(),
                               {i < 25 ? -362.0f : 362.0f, 324.0f - (float)(i % 25) * 27.0f}, 700));
    // The player's row hangs on the board and not on Rows, so it is no part of the slot list. The
    // lowest list row ends near -316 on the board and this one starts near -337, which keeps them
    // apart.
    auto* mine = row("MySlot", shown->transform(), {0, -350}, 1000);
    mine->gameObject()->GetComponent<engine::Image>()->color = palette::kBorder;
    d->mySlot = mine;
    // The waiting and error lines share one spot, so they must not be visible together. The board
    // starts in the waiting state, with the error line switched off below.
    auto* waiting = scenekit::Label("Waiting", shown->transform(), T("leaderboard_waiting"), 28, kCenter, {0, 0}, {900, 50});
    waiting->color = palette::kTextSecondary;
    d->waitingData = waiting->gameObject();
    auto* error = scenekit::Label("Error", shown->transform(), T("leaderboard_error"), 28, kCenter, {0, 0}, {900, 50});
    error->color = palette::kLoss;
    error->gameObject()->SetActive(false);
    d->errorData = error->gameObject();
    // The button callbacks outlive this function, so they capture Refs by value and test them
    // before use. With an empty Ref a press does nothing.
    engine::Ref<HV_LeaderboardDisplayer> dRef(d);
    engine::Ref<engine::GameObject> rootRef(root);
    // The navigator sits on the overlay's root for a second reason: BuildMainMenu recognises an
    // overlay by it when it collects the panels that block the main column's keys.
    auto* nav = root->AddComponent<MenuNavigator>();
    auto* refresh = MenuButton("Refresh", k, T("leaderboard_refresh"), {0.5f, 0.0f}, {-170, 60}, {300, 56}, true, [dRef] {
        if (dRef) dRef->RefeshData();
    });
    d->refeshBttn = refresh->gameObject();
    nav->buttons.push_back(refresh);
    nav->buttons.push_back(MenuButton("Close", k, T("menu_close"), {0.5f, 0.0f}, {170, 60}, {300, 56}, false, [rootRef] {
        if (rootRef) rootRef->SetActive(false);
    }));
    // BuildMainMenu creates the opener with a null action, since this overlay does not exist at
    // that point. The action is added here, once there is a root to show.
    opener->onClick.Add(opener, [rootRef] {
        if (rootRef) rootRef->SetActive(true);
    });
}

}  // namespace

namespace scenes {

// The connection gate runs first, and its success event starts the authentication. The
// authentication events then either report a sign-in under way or offer the guest button. Most
// steps redraw the card through the show helper, so a new state needs an event handler that calls
// it with both texts and both button flags.
void BuildGameEntry() {
    SceneLoader* loader = scenekit::EnsurePersistentServices();
    scenekit::BuildWorld("Entry", Color(0.22f, 0.30f, 0.22f), Vector3(0, 3, -8));
    scenekit::BuildConnectivityWatch();

    auto* canvas = scenekit::Canvas("EntryCanvas", 0);
    auto* c = canvas->transform();
    auto* box = Card("Box", c, kCenter, {0, 0}, {1000, 560});
    auto* b = box->transform();
    scenekit::Label("Title", b, T("menu_title"), 72, {0.5f, 1.0f}, {0, -90}, {900, 100})->fontStyle =
        engine::FontStyle::Bold;
    scenekit::Panel("Rule", b, {0.5f, 1.0f}, {0, -150}, {520, 3}, palette::kPrimary);
    auto* status = scenekit::Label("Status", b, T("entry_connecting"), 32, kCenter, {0, 50}, {900, 50});
    auto* detail = scenekit::Label("Detail", b, "", 24, kCenter, {0, -10}, {880, 70});
    detail->color = palette::kTextSecondary;
    // Under the card: a damaged English table leaves only keys on it, so say why.
    if (const std::string files = MainMenu::GameFilesNotice(); !files.empty()) {
        engine::Debug::LogWarning("Entry: " + files);
        // Placed on the canvas and not on the card. With its centre at -340 and a height of 80 the
        // notice starts at -300, just below the card's border, which ends at -281.
        scenekit::Label("FilesNotice", c, files, 24, kCenter, {0, -340}, {1400, 80})->color = palette::kLoss;
    }

    // The gate, the sign-in parts, the panel handlers and the key navigation share this one
    // object, so they live and end together.
    auto* go = engine::CreateGameObject("Auth");
    auto* gate = go->AddComponent<NetworkConnectionChecker>();
    auto* auth = go->AddComponent<AuthController>();
    auth->authManager = go->AddComponent<AuthManager>();
    auth->sceneLoader = loader;
    auth->RemoteConfig = engine::FindObjectOfType<HV_RemoteConfig>();
    auto* nav = go->AddComponent<MenuNavigator>();
    engine::Ref<AuthController> authRef(auth);
    engine::Ref<NetworkConnectionChecker> gateRef(gate);
    engine::Ref<engine::Text> statusRef(status), detailRef(detail);

    // The running check makes a second press harmless while a sign-in is under way. The status
    // text is set before the call, so a failure reported during the call would not be overwritten
    // by it.
    auto* guest = MenuButton("Guest", b, T("entry_guest"), {0.5f, 0.0f}, {0, 110}, {420, 64}, true, [authRef, statusRef] {
        if (!authRef || authRef->signInRunning) return;
        if (statusRef) statusRef->text = T("entry_signing_in");
        authRef->SignInWithGuest();
    });
    // Guest and Retry occupy the same place on the card, so at most one may be visible. No call to
    // show below passes true for both.
    auto* retry = MenuButton("Retry", b, T("entry_retry"), {0.5f, 0.0f}, {0, 110}, {420, 64}, false, [gateRef] {
        if (gateRef) gateRef->CheckConnection();
    });
    nav->buttons.push_back(guest);
    nav->buttons.push_back(retry);
    // Both buttons start hidden, and the first event that needs one reveals it. Until then the
    // card shows the connecting text alone.
    guest->gameObject()->SetActive(false);
    retry->gameObject()->SetActive(false);
    engine::Ref<engine::GameObject> guestRef(guest->gameObject()), retryRef(retry->gameObject());
    // Sets both texts and both buttons every time, so nothing from the previous state lingers. The
    // handlers keep their own copies of this helper, and it holds Refs by value, so it stays
    // usable after the function has returned.
    auto show = [statusRef, detailRef, guestRef, retryRef](std::string st, std::string de, bool g, bool r) {
        if (statusRef) statusRef->text = st;
        if (detailRef) detailRef->text = de;
        if (guestRef) guestRef->SetActive(g);
        if (retryRef) retryRef->SetActive(r);
    };

    gate->OnNetworkConnectionStart.Add(gate, [show] { show(T("entry_connecting"), "", false, false); });
    gate->OnNetworkConnectionError.Add(gate, [show] {
        show(T("entry_no_connection"), T("entry_no_connection_info"), false, true);
    });
    // An old version gets neither button: the card explains the state and offers no way on from
    // here.
    gate->OnOldVersionDetected.Add(gate, [show] { show(T("entry_old_version"), T("entry_old_version_info"), false, false); });
    // Success changes nothing on the card, so the connecting text stays until one of the
    // authentication events below replaces it.
    gate->OnNetworkConnectionSuccess.Add(gate, [authRef] {
        if (authRef) authRef->StartAuthentication();
    });
    auth->OnCachedUserFound.Add(auth, [show] { show(T("entry_signing_in"), "", false, false); });
    auth->OnCachedUserNotFound.Add(auth, [show, authRef] {
        show("", T("entry_guest_info"), true, false);
        // A run nobody plays signs in as the guest would.
        if (engine::Application::isUnattended && authRef) authRef->SignInWithGuest();
    });
    // The message is ignored here and the card goes back to the guest offer, so the player can try
    // again. The error text has its own panel, built next.
    auth->OnLoginFail.Add(auth, [show](std::string) { show("", T("entry_guest_info"), true, false); });

    // The sign-in error, over the card.
    auto* error = Overlay("AuthErrorPanel", c, {820, 420}, T("entry_sign_in_failed"), "");
    error->transform()->Find("Title")->gameObject()->GetComponent<engine::Text>()->color = palette::kLoss;
    auto* handler = go->AddComponent<AuthErrorHandler>();
    handler->authController = auth;
    handler->errorHandlerPnl = OverlayRoot(error);
    // Overlay was given an empty body, and the handler receives that label by name so that it has
    // a place for the description. Renaming Body in Overlay would break this lookup and the
    // similar ones for the account switch and the menu warning.
    handler->errorDescriptionTxt = engine::UI::Find<engine::Text>(error->transform(), "Body");
    engine::Ref<engine::GameObject> errorRoot(OverlayRoot(error));
    auto* errorNav = OverlayRoot(error)->AddComponent<MenuNavigator>();
    errorNav->buttons.push_back(MenuButton("Close", error->transform(), T("entry_close"), {0.5f, 0.0f}, {0, 70},
                                           {300, 64}, false, [errorRoot] {
                                               if (errorRoot) errorRoot->SetActive(false);
                                           }));
    // Lists the error panel as a blocker of the entry buttons, so keys go to its own navigator
    // while it is up.
    nav->blockers.push_back(OverlayRoot(error));

    auto* account = Overlay("AccountSwitchPanel", c, {820, 420}, T("menu_title"), "");
    auto* switcher = go->AddComponent<AccountSwitchHandler>();
    switcher->accountSwitchHandlerPanel = OverlayRoot(account);
    switcher->descriptionText = engine::UI::Find<engine::Text>(account->transform(), "Body");
    engine::Ref<engine::GameObject> accountRoot(OverlayRoot(account));
    // The press itself merely hides the panel. The switcher also receives the button's object, so
    // it can show or hide the button on its own.
    switcher->contuniueButton = MenuButton("Continue", account->transform(), T("connection_next"), {0.5f, 0.0f},
                                           {0, 70}, {300, 64}, true, [accountRoot] {
                                               if (accountRoot) accountRoot->SetActive(false);
                                           })->gameObject();

    scenekit::BuildUiSounds();
    scenekit::StartScriptedRoad();
}

// Builds the whole menu up front and hands the pieces to one MainMenu component, which the buttons
// call back into. The order matters: the column comes first, then the overlays some of its buttons
// open, then the blocker list that needs all overlays in place.
void BuildMainMenu() {
    scenekit::EnsurePersistentServices();
    scenekit::BuildWorld("MainMenu", Color(0.30f, 0.28f, 0.24f), Vector3(4, 2, -6));

    auto* canvas = scenekit::Canvas("MenuCanvas", 0);
    auto* c = canvas->transform();
    auto* go = engine::CreateGameObject("MainMenu");
    MainMenu* m = go->AddComponent<MainMenu>();
    engine::Ref<MainMenu> ref(m);
    // Turns a MainMenu method into a button action that tests the Ref first. The method pointer is
    // captured by value, so call(&MainMenu::LoadGame) can be stored in a button for good.
    auto call = [ref](void (MainMenu::*fn)()) {
        return [ref, fn] {
            if (ref) (ref.get()->*fn)();
        };
    };
    // If no remote config object is found, hcEconomy keeps the value it was constructed with.
    if (auto* remote = engine::FindObjectOfType<HV_RemoteConfig>()) m->hcEconomy = remote->economyConfig;
    m->carsData = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);

    auto* menu = scenekit::Stretched("Menu", c);
    m->menuRoot = menu;
    auto* mt = menu->transform();
    // A dark band on the left holds the title and the buttons; the town shows on the right.
    auto* band = scenekit::Panel("Band", mt, {0.0f, 0.5f}, {380, 0}, {760, 1080}, palette::kPanel);
    auto* b = band->transform();
    scenekit::Label("Title", b, T("menu_title"), 96, {0.5f, 1.0f}, {0, -150}, {700, 130})->fontStyle =
        engine::FontStyle::Bold;
    auto* tagline = scenekit::Label("Tagline", b, T("menu_tagline"), 26, {0.5f, 1.0f}, {0, -225}, {700, 40});
    tagline->color = palette::kTextSecondary;
    scenekit::Panel("Rule", b, {0.5f, 1.0f}, {0, -262}, {520, 3}, palette::kPrimary);

    // Nine buttons of 56 with eight gaps of 16 need 632 of the 640 units here. A tenth would need
    // 704, so the column, its spacing or the button height must change with it.
    auto* column = scenekit::Node("Buttons", b, {0.5f, 1.0f}, {0, -620}, {520, 640});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The group places the buttons but leaves their size alone, so each keeps the 520 by 56 it is
    // created with. The zero position passed for them is therefore just a placeholder.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* nav = go->AddComponent<MenuNavigator>();
    // The key is used twice: T gives the text for now, and the attached LocalizedText keeps the
    // key with the label. Buttons join the navigator in the order of these calls, so the calls
    // must follow the order on screen.
    auto button = [&](const char* name, const char* key, bool primary, std::function<void()> fn) {
        auto* btn = MenuButton(name, column->transform(), T(key), kCenter, {0, 0}, {520, 56}, primary, std::move(fn));
        if (auto* t = btn->transform()->Find("Label")) LocalizedText::Attach(t->gameObject()->GetComponent<engine::Text>(), key);
        nav->buttons.push_back(btn);
        return btn;
    };
    m->loadGameBttn = button("Continue", "menu_continue", true, call(&MainMenu::LoadGame));
    // Continue starts disabled and nothing in this function enables it; MainMenu holds the pointer
    // for that.
    m->loadGameBttn->interactable = false;
    button("NewGame", "menu_new_game", false, call(&MainMenu::NewGame));
    engine::Button* shopButton = button("Shop", "menu_shop", false, call(&MainMenu::OpenMarketPanel));
    button("Rewards", "menu_rewards", false, call(&MainMenu::OpenDailyRewards));
    // The inventory is built right here, and what the call returns becomes the button's action.
    button("MyCars", "mm_my_cars", false, scenekit::BuildMenuCarInventory(m, c));
    // Settings and Leaderboard get no action yet because their overlays are built further down,
    // where the listeners are added.
    engine::Button* settingsButton = button("Settings", "menu_settings", false, nullptr);
    engine::Button* boardButton = button("Leaderboard", "menu_leaderboard", false, nullptr);
    button("SignOut", "menu_sign_out", false, call(&MainMenu::SignOut));
    button("Quit", "menu_quit", false, call(&MainMenu::Exit));
    m->shopButtonCanvasGroup = shopButton->gameObject()->AddComponent<engine::CanvasGroup>();

    auto* status = scenekit::Label("Status", b, "", 24, {0.5f, 0.0f}, {0, 120}, {640, 110});
    status->color = palette::kLoss;
    status->gameObject()->SetActive(false);
    m->statusText = status;
    auto* version = scenekit::Label("Version", b, "v" + engine::Application::version(), 18, {0.5f, 0.0f}, {0, 40},
                                    {640, 30});
    version->color = palette::kTextSecondary;

    // The profile card at the top right.
    auto* card = Card("Profile", mt, {1.0f, 1.0f}, {-330, -210}, {560, 340});
    auto* p = card->transform();
    auto* avatar = scenekit::Panel("Avatar", p, {0.0f, 1.0f}, {94, -94}, {120, 120}, Color(0.30f, 0.61f, 0.91f, 1));
    m->avatarImage = avatar;
    m->welcomeUserNameText = scenekit::Label("Welcome", p, "", 22, {0.0f, 1.0f}, {360, -58}, {360, 34},
                                             engine::TextAnchor::MiddleLeft);
    m->welcomeUserNameText->color = palette::kTextSecondary;
    m->userNameText =
        scenekit::Label("Office", p, "", 34, {0.0f, 1.0f}, {360, -100}, {360, 48}, engine::TextAnchor::MiddleLeft);
    m->userNameText->fontStyle = engine::FontStyle::Bold;
    // Adds a caption and a bold value on one line and returns the value, which is the part
    // MainMenu updates. Lines are 36 high and 40 apart; the last, at -310, ends at -328 and just
    // fits the 340 high card, so a fifth needs a taller card.
    auto stat = [&](const char* name, const char* key, float y, const Color& color) {
        auto* label = scenekit::Label(std::string(name) + "Label", p, T(key), 24, {0.0f, 1.0f}, {150, y}, {252, 36},
                                      engine::TextAnchor::MiddleLeft);
        label->color = palette::kTextSecondary;
        auto* value = scenekit::Label(name, p, "0", 28, {1.0f, 1.0f}, {-150, y}, {252, 36},
                                      engine::TextAnchor::MiddleRight);
        value->color = color;
        value->fontStyle = engine::FontStyle::Bold;
        return value;
    };
    m->cashText = stat("Cash", "menu_cash", -190, palette::kMoney);
    m->hvCoinText = stat("HVCoin", "menu_premium", -230, palette::kPremium);
    m->boughtCarText = stat("Bought", "menu_bought_cars", -270, palette::kText);
    m->soldCarText = stat("Sold", "menu_sold_cars", -310, palette::kText);
    m->crestClubIcon = scenekit::Panel("ClubIcon", p, {1.0f, 1.0f}, {-40, -40}, {36, 36}, palette::kPremium)->gameObject();
    m->crestClubIcon->SetActive(false);

    // Small entries under the profile: the free gift and the rewarded ads.
    auto* gift = MenuButton("FreeGift", mt, T("menu_free_gift"), {1.0f, 1.0f}, {-470, -420}, {270, 56}, false,
                            call(&MainMenu::OpenFreeGiftPanel));
    auto* ads = MenuButton("RewardAds", mt, T("menu_reward_ads"), {1.0f, 1.0f}, {-190, -420}, {270, 56}, false,
                           call(&MainMenu::OpenRewardAds));
    nav->buttons.push_back(gift);
    nav->buttons.push_back(ads);

    // Overlays.
    auto* confirm = Overlay("NewGamePanel", c, {760, 400}, T("menu_new_game_title"), T("menu_new_game_body"));
    auto* confirmNav = OverlayRoot(confirm)->AddComponent<MenuNavigator>();
    confirmNav->buttons.push_back(MenuButton("Yes", confirm->transform(), T("menu_yes"), {0.5f, 0.0f}, {-150, 70},
                                             {260, 64}, true, call(&MainMenu::YesNewGame)));
    confirmNav->buttons.push_back(MenuButton("No", confirm->transform(), T("menu_no"), {0.5f, 0.0f}, {150, 70},
                                             {260, 64}, false, call(&MainMenu::NoNewGame)));
    m->newGamePanel = OverlayRoot(confirm);

    // Gives an overlay its close button. With an empty action the button hides the root directly,
    // as for the data warning; panels that MainMenu closes itself, such as the shop, pass their
    // own method.
    auto closeButton = [&](engine::Image* cardImage, std::function<void()> fn) {
        auto* root = OverlayRoot(cardImage);
        // This navigator also marks the panel as a blocker: the loop near the end picks the canvas
        // children that carry one. A panel built after that loop would not stop the column's keys.
        auto* closeNav = root->AddComponent<MenuNavigator>();
        if (!fn) {
            engine::Ref<engine::GameObject> r(root);
            fn = [r] {
                if (r) r->SetActive(false);
            };
        }
        closeNav->buttons.push_back(MenuButton("Close", cardImage->transform(), T("menu_close"), {0.5f, 0.0f},
                                               {0, 70}, {300, 64}, false, std::move(fn)));
    };
    auto* warning = Overlay("DataWarningPanel", c, {760, 360}, T("menu_data_warning_title"), T("menu_data_warning"));
    closeButton(warning, nullptr);
    m->dataWarningPanel = OverlayRoot(warning);
    auto* adsPanel = Overlay("RewardedAdsPanel", c, {760, 360}, T("menu_reward_ads"), T("menu_reward_ads_body"));
    closeButton(adsPanel, nullptr);
    m->rewardedAdsPanel = OverlayRoot(adsPanel);
    auto* failed = Overlay("RewardVideoFailed", c, {760, 360}, T("menu_reward_ads"), T("menu_reward_failed"));
    closeButton(failed, nullptr);
    m->rewardVideoFailedPanel = OverlayRoot(failed);

    // One variable serves all the fading overlays, and each Overlay call given its address
    // overwrites it. The pointer must therefore reach its MainMenu field before the next such
    // call, or two panels would share a group.
    engine::CanvasGroup* group = nullptr;
    auto* shop = Overlay("ShopPanel", c, {1400, 900}, T("shop_title"), "", &group);
    closeButton(shop, call(&MainMenu::CloseMarketPanel));
    m->iapPanelCanvasGropup = group;
    // The shop comes before the offers because their buy buttons use the store it returns.
    Purchasing* store = scenekit::BuildShop(shop->transform(), c, false, m).purchasing;
    auto* daily = Overlay("DailyRewards", c, {1400, 760}, T("menu_rewards"), T("menu_rewards_body"), &group);
    closeButton(daily, call(&MainMenu::CloseDailyRewardPanel));
    scenekit::BuildMenuDailyRewards(daily);
    m->dailyRewardsCanvasGroup = group;
    auto* freeGift = Overlay("FreeGifts", c, {1400, 760}, T("menu_free_gift"), T("menu_free_gift_body"), &group);
    closeButton(freeGift, call(&MainMenu::CloseFreeGiftPanel));
    scenekit::BuildMenuFreeGifts(freeGift, gift, m);
    scenekit::BuildScriptedCaseRoll(m, c);
    m->freeGiftsCanvasGroup = group;
    auto* jdm = Overlay("CarPackOffer", c, {900, 520}, T("menu_offer_car_pack"), T("menu_offer_car_pack_body"), &group);
    closeButton(jdm, call(&MainMenu::CloseJDMPackPanel));
    m->jdmPackPanel = group;
    m->jdmPackPanelPriceText = scenekit::Label("Price", jdm->transform(), "", 34, kCenter, {0, -90}, {600, 50});
    m->jdmPackPanelPriceText->color = palette::kMoney;
    engine::Ref<Purchasing> storeRef(store);
    // This offer buys a fixed product, while the club and starter offers look theirs up by kind.
    // Buy sits at 150 and Close at 70, which leaves 16 units between the two 64 high buttons.
    MenuButton("Buy", jdm->transform(), T("shop_buy"), {0.5f, 0.0f}, {0, 150}, {300, 64}, true, [storeRef] {
        if (storeRef) storeRef->BuyProduct(Purchasing::kPackPanelProduct);
    });
    auto* club = Overlay("CrestClubOffer", c, {900, 520}, T("menu_offer_club"), T("menu_offer_club_body"), &group);
    closeButton(club, call(&MainMenu::CloseCrestClubMenuPanel));
    m->crestClubCanvasGroup = group;
    // The lookup runs at the press and not while the menu is built, so it uses the products the
    // store holds at that moment.
    auto buyKind = [storeRef](PurchasingData::Products::Product kind) {
        return [storeRef, kind] {
            if (storeRef) storeRef->BuyProduct(storeRef->FirstOf(kind));
        };
    };
    MenuButton("Buy", club->transform(), T("shop_buy"), {0.5f, 0.0f}, {0, 150}, {300, 64}, true,
               buyKind(PurchasingData::Products::Product::CrestClubMembers));
    auto* starter =
        Overlay("StarterPackOffer", c, {900, 520}, T("menu_offer_starter"), T("menu_offer_starter_body"), &group);
    closeButton(starter, call(&MainMenu::CloseStarterPackPanel));
    m->starterPackCanvasGroup = group;
    MenuButton("Buy", starter->transform(), T("shop_buy"), {0.5f, 0.0f}, {0, 150}, {300, 64}, true,
               buyKind(PurchasingData::Products::Product::StarterPack));

    auto* settings = Overlay("SettingsPanel", c, {900, 520}, T("menu_settings"), T("menu_settings_body"));
    closeButton(settings, nullptr);
    engine::Ref<engine::GameObject> settingsRoot(OverlayRoot(settings));
    settingsButton->onClick.Add(settingsButton, [settingsRoot] {
        if (settingsRoot) settingsRoot->SetActive(true);
    });

    BuildLeaderboardPanel(c, boardButton);

    auto* tutorial = Overlay("MenuTutorial", c, {900, 420}, T("menu_tutorial_title"), T("menu_tutorial_body"));
    closeButton(tutorial, nullptr);
    auto* tutorialHandler = go->AddComponent<MainMenuTutorialHandler>();
    tutorialHandler->tutorialPanels.push_back(OverlayRoot(tutorial));

    auto* warn = Overlay("MenuWarning", c, {760, 360}, T("menu_warning_title"), "");
    closeButton(warn, nullptr);
    auto* warner = go->AddComponent<MenuWarningHandler>();
    warner->menuWarningPanel = OverlayRoot(warn);
    warner->warningText = engine::UI::Find<engine::Text>(warn->transform(), "Body");

    // A small panel and not an overlay: it has no backdrop and no navigator, so the blocker loop
    // passes over it and the menu keeps reacting to keys while it shows.
    auto* saved = scenekit::Panel("SavePanel", c, {0.5f, 0.0f}, {0, 80}, {320, 64}, palette::kPanel);
    scenekit::Label("Text", saved->transform(), T("menu_saved"), 26, kCenter, {0, 0}, {300, 60})->color = palette::kMoney;
    saved->gameObject()->AddComponent<MainMenuSavePanel>();
    saved->gameObject()->SetActive(false);
    m->savePanel = saved->gameObject();

    // The column stops reacting to keys while an overlay is up.
    for (engine::Transform* child : c->children())
        if (child->gameObject() != menu && child->gameObject()->GetComponent<MenuNavigator>())
            nav->blockers.push_back(child->gameObject());

    // The menu stays hidden after building; MainMenu holds it as menuRoot and can show it when
    // ready. The navigator is on the MainMenu object, outside this root, so hiding the menu does
    // not deactivate it.
    menu->SetActive(false);

    // As in the entry scene, these calls come last, when the buttons and panels exist. New widgets
    // belong above them.
    scenekit::BuildUiSounds();
    scenekit::BuildMenuMusic();
    scenekit::StartScriptedRoad();
}

}  // namespace scenes
