/*
 * Runs the main menu from loading the save to leaving for another scene. Opening loads the record,
 * publishes it through GameDataHandler and then either shows the menu or starts a new game at
 * once. The button handlers work on that record, which is null until the load is done, so many of
 * them test it first. Starting over goes through NewGame, a confirmation panel and
 * NewGameProgress, with a flag that blocks a second run. Closing one offer panel opens the next,
 * and the small components at the end handle notices, the tutorial and focus movement.
 */
#include "ui/menu/MainMenu.h"

#include <chrono>
#include <string>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubPaths.h"
#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarsData.h"
#include "base/helpers/HVHelper.h"
#include "core/money/CashCalls.h"
#include "core/remote/RemoteConfigRecords.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/user/HVUserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/resources/LanguageFiles.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "online/CloudSaveManager.h"
#include "online/services/ServicesClient.h"
#include "online/GameAnalyticsEventManager.h"
#include "ui/dev/DeveloperSettings.h"
#include "ui/settings/SettingsManager.h"
#include "ui/input/GameControls.h"
#include "ui/input/InputManager.h"
#include "ui/widgets/UiKit.h"

using engine::Debug;

namespace {

// The enumerator's number is passed on as the scene index, so the enum values must match the
// loader's numbering. Without a loader the player stays where they are and the error is logged.
void LoadScene(HVScenes scene) {
    if (auto* loader = SceneLoader::Instance())
        loader->LoadScene(static_cast<int>(scene));
    else
        Debug::LogError("MainMenu: no scene loader");
}

void SetLoadingStatus(SceneLoader::LoadingStatus status) {
    if (auto* loader = SceneLoader::Instance()) loader->SetLoadingStatusText(status);
}


// The object is activated first and takes clicks from the start of the fade, not from its end. A
// panel that is already visible drops to transparent and fades in again.
void FadeIn(const engine::Ref<engine::CanvasGroup>& g, float seconds) {
    if (!g) return;
    g->gameObject()->SetActive(true);
    g->alpha = 0.0f;
    g->interactable = true;
    g->blocksRaycasts = true;
    engine::UITweens::Fade(g.get(), 1.0f, seconds);
}

// Input is cut off at once, so a panel that is fading away can't be pressed; the object itself is
// switched off when the fade completes.
void FadeOut(const engine::Ref<engine::CanvasGroup>& g, float seconds) {
    if (!g) return;
    g->interactable = false;
    g->blocksRaycasts = false;
    engine::CanvasGroup* group = g.get();
    // The callback runs later, so it keeps its own copy of the reference and tests it again before
    // use.
    engine::UITweens::Fade(group, 0.0f, seconds).OnComplete([ref = g] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}

// The files of a save, main and parts with their backups.
std::vector<std::string> SaveFiles() {
    // Four paths with one backup each give eight entries, whether or not the files exist; the
    // callers test that themselves.
    std::vector<std::string> out;
    for (const std::string& p : {SaveManager::MainPath(), SaveManager::GameManagerPath(), SaveManager::OfficePath(),
                                 SaveManager::UserProgressPath()}) {
        out.push_back(p);
        out.push_back(SaveManager::BackupPath(p));
    }
    return out;
}

// A lone backup or a single part is enough to count as a save.
bool AnySaveFileExists() {
    for (const auto& p : SaveFiles())
        if (engine::File::Exists(p)) return true;
    return false;
}

// Copies what is left of an unreadable save into a folder of its own before
// a new game writes over it.
void KeepUnreadableSave() {
    // The seconds since the epoch name the folder, so a stamp of 1000 gives "Kept-1000" beside the
    // main save file, and later copies get folders of their own.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string folder =
        engine::Path::Combine(engine::Path::GetDirectoryName(SaveManager::MainPath()), "Kept-" + std::to_string(stamp));
    engine::Directory::CreateDirectory(folder);
    // The copies keep their file names and the originals stay in place. Missing parts are skipped.
    for (const auto& p : SaveFiles())
        if (engine::File::Exists(p)) engine::File::Copy(p, engine::Path::Combine(folder, engine::Path::GetFileName(p)));
    Debug::LogWarning("The unreadable save was copied to " + folder);
}

}  // namespace

const std::vector<std::string>& MainMenu::SignOutKeys() {
    static const std::vector<std::string> keys = {"DailySpend", "DailyEarning", "CameraIndex", "DriftRecordTime",
                                                  "tutorial_expertiseBook"};
    return keys;
}

void MainMenu::Awake() {
    StartCoroutine(Opening());
}

void MainMenu::Start() {
    engine::Time::timeScale = 1.0f;
    engine::Cursor::visible = true;
    engine::Cursor::lockState = engine::CursorLockMode::None;
    // Must come before LoadAndShowImage, which takes the default avatar from userData.
    userData = HVUserData::Instance();
    LoadAndShowImage();
    uikit::Show(dailyRewardAnimator, true);
    StartCoroutine(Animators());
}

void MainMenu::OnEnable() {
    // The hub hands out this pointer on request, so OnDisable has to clear it again.
    EventManager::MainMenu.Set(this, [this] { return this; });
    EventManager::OnRewardLoadFailed.Add(this, &MainMenu::OnCooldownTimerUpdated);
    auto& ui = EventManager::UIEvents;
    ui.OnSetMainMenuSavePanel.Add(this, &MainMenu::SetMainMenuSavePanel);
    ui.OnOpenDailyRewardPanel.Add(this, &MainMenu::OpenDailyRewards);
    ui.OnSetCrestClubMembersIcon.Add(this, &MainMenu::SetCrestClubMembersIcon);
}

// Mirrors OnEnable: a handler added there must be removed here, or the hub would keep calling a
// disabled menu.
void MainMenu::OnDisable() {
    EventManager::MainMenu.Clear(this);
    EventManager::OnRewardLoadFailed.RemoveAll(this);
    auto& ui = EventManager::UIEvents;
    ui.OnSetMainMenuSavePanel.RemoveAll(this);
    ui.OnOpenDailyRewardPanel.RemoveAll(this);
    ui.OnSetCrestClubMembersIcon.RemoveAll(this);
}

// The second wait starts after the first, so the remove-ads animation appears 4.35 seconds after
// the start.
engine::Coroutine MainMenu::Animators() {
    co_await engine::WaitForSecondsRealtime(1.35f);
    uikit::Show(caseAnimator, true);
    co_await engine::WaitForSecondsRealtime(3.0f);
    uikit::Show(removeAdsAnimator, true);
}

// Ends in one of three ways: a started game shows the menu, an unreadable save shows the menu with
// continuing disabled, and a player without a save goes straight into a new game.
engine::Coroutine MainMenu::Opening() {
    SetLoadingStatus(SceneLoader::LoadingStatus::RetreivingData);
    // Gives up a frame so that the status text can appear before the loading work begins.
    co_await engine::NextFrame();
    SetLoadingStatus(SceneLoader::LoadingStatus::RetreivingSaveFile);
    // Files that are there but give nothing back are an unreadable save, not a new player.
    const bool hadFiles = AnySaveFileExists();
    // The check for existing files has to come before this call, so that nothing the load does to
    // them can change its answer.
    SaveManager::LoadResult loaded = SaveManager::LoadSaveFiles();
    data = loaded.data;
    // RefreshCurrencyData and GiveHVCoin fetch the record from the handler instead of using the
    // member, so it has to be published here.
    GameDataHandler::SetGameData(data);
    const SaveManager::LoadReport& report = SaveManager::LastLoadReport();
    // What the load had to do with a damaged or newer save, for the status line.
    const std::string notice = report.Message();
    // Damaged game files the game worked around; shown, but no reason to stop.
    const std::string fileNotice = GameFilesNotice();
    // A newer build's save is neither continued nor reset here.
    saveUnreadable = (hadFiles && loaded.source == SaveManager::LoadSource::Fresh) || report.unreadable ||
                     report.newerFormat;
    co_await engine::NextFrame();

    if (data->firstLogin != 0) {
        // The name in the user data replaces the one stored in the save.
        if (userData && userData->nameContainer) data->userProgressData->userName = userData->nameContainer->userName;
        UpdateMyData();
        if (loadGameBttn) loadGameBttn->interactable = true;
        SetLoadingStatus(SceneLoader::LoadingStatus::RetreivingPlayerInventory);
        if (shopButtonCanvasGroup) shopButtonCanvasGroup->alpha = 1.0f;
        if (crestClubMenuButton) crestClubMenuButton->interactable = true;
        if (auto* loader = SceneLoader::Instance()) loader->CloseLoadingPanel();
        GetInventoryItemsForCarsData();
        engine::AudioListener::volume = 1.0f;
        // Cash and cents are joined as doubles and narrowed to float last: 1250 and 75 cents give
        // 1250.75. Dividing by 100.0 and not by 100 keeps the cents.
        CashManager::InitCash(float(double(data->gameManagerSave->cash) + data->gameManagerSave->cashCents / 100.0));
        uikit::Show(restorePurchasesButton, false);
        // Joins the two notices with one space when both are present, and otherwise takes the one
        // that has text, so no stray space appears.
        const std::string joined = notice.empty() ? fileNotice : fileNotice.empty() ? notice : notice + " " + fileNotice;
        if (const std::string shown = WithSettingsNotice(joined); !shown.empty()) ShowStatus(shown);
        // Headless runs have nobody to press Continue: continue the saved game.
        if (engine::Application::isUnattended && notice.empty()) {
            // Reached only with an empty save notice; a notice about game files alone does not
            // hold the run back.
            LoadScene(HVScenes::GameScene);
            co_return;
        }
        ShowMenu();
    } else if (saveUnreadable) {
        // Never reset a save that could not be read: say so and leave the choice to the player.
        if (loadGameBttn) loadGameBttn->interactable = false;
        // The loading panel covers the menu, so it has to go before the player can read the status
        // and choose.
        if (auto* loader = SceneLoader::Instance()) loader->CloseLoadingPanel();
        ShowStatus(WithSettingsNotice((notice.empty() ? uikit::T("menu_save_unreadable") : notice) +
                                      (fileNotice.empty() ? std::string() : " " + fileNotice)));
        ShowMenu();
    } else {
        // The loading panel stays up on this path until the next scene comes; WriteNewGame closes
        // it if writing fails.
        if (!fileNotice.empty()) ShowStatus(fileNotice);
        if (WriteNewGame()) LoadScene(HVScenes::GameScene);
    }
}

std::string MainMenu::WithSettingsNotice(const std::string& text) {
    SettingsManager* s = SettingsManager::Existing();
    // Taking the notice uses it up, so this should be called only where the result is going to be
    // shown.
    const std::string note = s ? s->TakeFallbackNotice() : std::string();
    if (note.empty()) return text;
    return text.empty() ? note : text + " " + note;
}

// A new game that could not be written would be gone at the next start, which
// would then look like a first start again: say so and stay in the menu.
bool MainMenu::WriteNewGame() {
    // The result decides whether callers may go on: both load the game scene, or clear the way to
    // it, only after true.
    if (SaveManager::RemoveAllData()) return true;
    // Opening calls this with the loading panel still up, which would hide the message.
    if (auto* loader = SceneLoader::Instance()) loader->CloseLoadingPanel();
    ShowStatus("Your new game could not be saved (" + SaveManager::LastError() +
               "). Nothing was started; make room in the save folder and try again.");
    ShowMenu();
    return false;
}

// Starts with the notice from the controls and adds one sentence listing the refused assets and
// language tables. With no controls notice and the names a and b refused, it ends in "left out: a,
// b."; with nothing to report it is empty.
std::string MainMenu::GameFilesNotice() {
    std::string text;
    if (auto* input = InputManager::Instance(); input && input->controls) text = input->controls->fallbackNotice;
    std::vector<std::string> refused = engine::Resources::RefusedAssets();
    for (std::string& table : engine::UnreadableLanguageFiles()) refused.push_back(std::move(table));
    if (!refused.empty()) {
        text += std::string(text.empty() ? "" : " ") + "Game files that could not be read were left out: ";
        for (std::size_t i = 0; i < refused.size(); ++i) text += (i ? ", " : "") + refused[i];
        text += ".";
    }
    return text;
}

void MainMenu::ShowMenu() {
    uikit::Show(menuRoot, true);
}

// The text is logged even when there is no label. An empty text hides the label.
void MainMenu::ShowStatus(const std::string& text) {
    Debug::LogWarning("MainMenu: " + text);
    if (!statusText) return;
    statusText->text = text;
    statusText->gameObject()->SetActive(!text.empty());
}

// Needs a loaded record with its progress and money parts, which are used without a test; only the
// office part and the labels may be missing. Both name labels show the office name.
void MainMenu::UpdateMyData() {
    auto& d = *data;
    const std::string office = d.officeData ? d.officeData->officeName : std::string();
    if (welcomeUserNameText) welcomeUserNameText->text = office;
    if (userNameText) userNameText->text = office;
    if (boughtCarText) boughtCarText->text = std::to_string(d.userProgressData->boughtCar);
    if (soldCarText) soldCarText->text = std::to_string(d.userProgressData->soldCar);
    if (hvCoinText) hvCoinText->text = HVHelper::FormatWithThousandSeparator(d.gameManagerSave->hvCoin);
    if (cashText) cashText->text = HVHelper::GetFormatWithMoneyCount(d.gameManagerSave->cash);
}

// Also false while the record is not loaded yet, so the buttons that ask this show the data
// warning until then.
bool MainMenu::IsGameStarted() const {
    return data && data->firstLogin == 1;
}

// Reads the published record, so it shows amounts changed elsewhere in that record. Without a
// record the labels keep their text.
void MainMenu::RefreshCurrencyData() {
    auto record = GameDataHandler::GetGameData();
    if (!record) return;
    const std::string cash = HVHelper::GetFormatWithMoneyCount(record->gameManagerSave->cash);
    if (cashText) cashText->text = cash;
    if (hvCoinText) hvCoinText->text = HVHelper::FormatWithThousandSeparator(record->gameManagerSave->hvCoin);
    if (myCarsCashText) myCarsCashText->text = cash;
}

void MainMenu::GetHVCoinData() {
    auto record = GameDataHandler::GetGameData();
    if (record && hvCoinText) hvCoinText->text = std::to_string(record->gameManagerSave->hvCoin);
    RefreshCurrencyData();
}

// Saves first and then updates the label; without a record neither happens.
void MainMenu::SaveCashData() {
    if (!data) return;
    GameSaver::SaveTrade();
    if (cashText) cashText->text = HVHelper::GetFormatWithMoneyCount(data->gameManagerSave->cash);
}

// Builds the whole list anew from the office's cars and hands it over even when it is empty, so a
// record without such cars passes on an empty list.
void MainMenu::GetInventoryItemsForCarsData() {
    if (!data || !carsData) return;
    std::vector<std::string> ids;
    if (data->officeData && data->officeData->iapCarDatas)
        for (const auto& car : *data->officeData->iapCarDatas) ids.push_back(car.carId);
    carsData->SetBoughtIAP(ids);
}

void MainMenu::GetInventoryItems() {
    GetInventoryItemsForCarsData();
    if (data) GameSaver::SaveTrade();
}

constexpr int kAvatarSide = 512;  // shown far smaller

// Prefers the player's own picture, then the default avatar, and leaves the image as it is when
// there is neither.
void MainMenu::LoadAndShowImage() {
    if (!avatarImage) return;
    std::shared_ptr<engine::Texture> texture;
    const std::string path = engine::Application::persistentDataPath() + "/userpp.png";
    if (engine::File::Exists(path)) {
        auto text = engine::ReadDataFile(path, engine::DataKind::Photo);
        auto decoded = std::make_shared<engine::Texture2D>(2, 2);
        // An unreadable file stops the test before decoding. The bytes are copied into unsigned
        // form for the decoder, and kAvatarSide is passed along as the size limit.
        if (text && decoded->LoadImage(std::vector<std::uint8_t>(text->begin(), text->end()), kAvatarSide))
            texture = decoded;
        else
            Debug::LogWarning("The avatar " + path + " could not be read; showing the default one");
    }
    if (!texture && userData && userData->nameContainer) texture = userData->nameContainer->defaultUserAvatar;
    if (!texture) return;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "Avatar";
    sprite->texture = texture;
    // The sprite covers the whole texture, measured after decoding, because the 2 by 2 size given
    // above is only a starting value.
    sprite->rect = engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    avatarImage->sprite = sprite;
    avatarImage->color = engine::Color::white();
}

void MainMenu::LoadGame() {
    LoadScene(HVScenes::GameScene);
}

// A load button that can be pressed means there is a game to lose, so the confirmation panel comes
// first and YesNewGame does the work. With nothing to lose the new game starts at once.
void MainMenu::NewGame() {
    if (newGameRunning) return;
    // An unreadable save also asks first: the new game writes over what is left of it.
    if ((loadGameBttn && loadGameBttn->interactable) || saveUnreadable) {
        uikit::Show(newGamePanel, true);
        return;
    }
    if (WriteNewGame()) LoadScene(HVScenes::GameScene);
}

void MainMenu::YesNewGame() {
    // The cloud deletion takes time, and a second press meanwhile would start a second run.
    if (newGameRunning) return;
    StartCoroutine(NewGameProgress());
}

void MainMenu::NoNewGame() {
    uikit::Show(newGamePanel, false);
}

engine::Coroutine MainMenu::NewGameProgress() {
    // Set before the first wait and cleared on each way out; a path that forgot to clear it would
    // leave both new-game buttons dead.
    newGameRunning = true;
    // The cloud copy goes first: were the local save wiped and the cloud copy
    // kept, a later restore would bring the old game back over the new one.
    engine::Task<bool> deleted = CloudSaveManager::DeleteDataChecked(ServiceStatsID::saveFile);
    co_await deleted;
    // The result is read only after the task is known to have succeeded. A failed task and a false
    // answer both end here, with the local save untouched.
    if (!deleted.IsCompletedSuccessfully() || !deleted.Result()) {
        newGameRunning = false;
        uikit::Show(newGamePanel, false);
        ShowStatus(uikit::T("menu_cloud_delete_failed"));
        co_return;
    }
    // Has to run before WriteNewGame, which writes over these files.
    if (saveUnreadable) KeepUnreadableSave();
    if (!WriteNewGame()) {
        newGameRunning = false;
        uikit::Show(newGamePanel, false);
        co_return;
    }
    // The pictures belong to the old game and go only once the new one is written, so a failed
    // write keeps them. The folder is created first so that there is one to list.
    const std::string photos = EventManager::GetGameCarSSSavePath();
    if (!engine::Directory::Exists(photos)) engine::Directory::CreateDirectory(photos);
    for (const auto& file : engine::Directory::GetFiles(photos, ".png")) engine::File::Delete(file);
    newGameRunning = false;
    LoadScene(HVScenes::GameScene);
}

// Deletes just the listed preferences and leaves the save files alone.
void MainMenu::SignOut() {
    for (const auto& key : SignOutKeys()) engine::PlayerPrefs::DeleteKey(key);
    // Writes the deletions out before the scene changes.
    engine::PlayerPrefs::Save();
    if (userData) userData->isConnectSteam = false;
    // The next start finds no sign-in and offers the guest button again.
    services::ServicesClient::Get().SignOut();
    LoadScene(HVScenes::GameEntry);
}

void MainMenu::Exit() {
    engine::Application::Quit();
}

// Without a started game only the data warning appears. Otherwise the amounts are refreshed before
// the panel fades in, so it opens with current numbers.
void MainMenu::OpenMarketPanel() {
    if (!IsGameStarted()) {
        uikit::Show(dataWarningPanel, true);
        return;
    }
    RefreshCurrencyData();
    FadeIn(iapPanelCanvasGropup, 0.2f);
    GameAnalyticsEventManager::OnClickShop();
}

void MainMenu::CloseMarketPanel() {
    FadeOut(iapPanelCanvasGropup, 0.2f);
}

void MainMenu::OpenIAPPanelScrollSection(int index) {
    OpenMarketPanel();
    auto& ui = EventManager::UIEvents;
    // The event is sent only when a handler is set, so opening the shop works without one.
    if (ui.OnScrollToSection.IsSet()) ui.OnScrollToSection.Invoke(index);
}

void MainMenu::OpenFreeGiftPanel() {
    if (!IsGameStarted()) {
        uikit::Show(dataWarningPanel, true);
        return;
    }
    FadeIn(freeGiftsCanvasGroup, 0.3f);
    // The gift's rewarded ad is asked for by the free gifts once they are in the game.
}

void MainMenu::CloseFreeGiftPanel() {
    FadeOut(freeGiftsCanvasGroup, 0.3f);
}

void MainMenu::OpenRewardAds() {
    // One of the two panels is shown: the ads for a started game, the data warning otherwise.
    uikit::Show(IsGameStarted() ? rewardedAdsPanel : dataWarningPanel, true);
}

void MainMenu::OpenDailyRewards() {
    FadeIn(dailyRewardsCanvasGroup, 0.1f);
}

// First link of the offer chain: daily rewards, then the JDM pack, then the Crest Club for
// non-members, then the starter pack. Each close method opens the next panel. Without a started
// game the chain ends here.
void MainMenu::CloseDailyRewardPanel() {
    FadeOut(dailyRewardsCanvasGroup, 0.4f);
    if (IsGameStarted()) OpenJDMPackPanel();
}

void MainMenu::OpenJDMPackPanel() {
    FadeIn(jdmPackPanel, 0.3f);
}

void MainMenu::CloseJDMPackPanel() {
    FadeOut(jdmPackPanel, 0.3f);
    // A missing record counts as no membership, so the club offer is shown.
    const bool member = data && data->gameManagerSave && data->gameManagerSave->crestClubMember;
    if (member)
        OpenStarterPackPanel();
    else
        OpenCrestClubMenuPanel();
}

void MainMenu::OpenJDMPack() {
    GameAnalyticsEventManager::OnClickJDMPack();
}

void MainMenu::OpenCrestClubMenuPanel() {
    FadeIn(crestClubCanvasGroup, 0.3f);
}

void MainMenu::CloseCrestClubMenuPanel() {
    FadeOut(crestClubCanvasGroup, 0.3f);
    // Members reach the starter pack straight from the JDM pack, others through here.
    OpenStarterPackPanel();
}

void MainMenu::OpenStarterPackPanel() {
    // Skipped without economy data, when the setting is 0, or when this menu has already shown it:
    // the flag is false until the first showing and true afterwards.
    if (!hcEconomy || hcEconomy->isStartedPackShowable == 0 || firstMainMenuEntry) return;
    firstMainMenuEntry = true;
    FadeIn(starterPackCanvasGroup, 0.3f);
}

void MainMenu::CloseStarterPackPanel() {
    FadeOut(starterPackCanvasGroup, 0.3f);
}

void MainMenu::NextInfo() {
    uikit::Show(infoPanel, false);
    uikit::Show(startPanel, true);
}

void MainMenu::MenuSoundVolume(float volume) {
    // The menu music follows the listener until the settings' music player lands.
    engine::AudioListener::volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

void MainMenu::OpenSteam() {
    engine::Application::OpenURL(kStorePage);
}
void MainMenu::OpenUpdates() {
    engine::Application::OpenURL(kUpdatesPage);
}
void MainMenu::OpenDiscord() {
    engine::Application::OpenURL(kChatPage);
}

void MainMenu::GiveHVCoin() {
    // A cheat that writes the save: only for developers.
    if (!DeveloperSettings::Enabled()) {
        Debug::LogWarning("GiveHVCoin needs the developer setting");
        return;
    }
    auto record = GameDataHandler::GetGameData();
    if (!record) return;
    // Changes the shared record, so the save that follows has to come after it. The labels are not
    // refreshed here.
    record->gameManagerSave->hvCoin += 50;
    SaveManager::SaveSteamCloud();
}

// Called through OnRewardLoadFailed, so it reports a failed reward video and not a timer.
void MainMenu::OnCooldownTimerUpdated() {
    uikit::Show(rewardVideoFailedPanel, true);
}

void MainMenu::SetMainMenuSavePanel() {
    uikit::Show(savePanel, true);
}

// Membership hides both purchase buttons and shows the icon. A non-member who has bought ad
// removal loses only the remove-ads button: with removeAd at 1 the subscription button stays.
void MainMenu::SetCrestClubMembersIcon(bool member) {
    const bool removeAdBought = data && data->userProgressData && data->userProgressData->removeAd == 1;
    uikit::Show(removeAdsButton, !member && !removeAdBought);
    uikit::Show(subscriptionButton, !member);
    uikit::Show(crestClubIcon, member);
}

// ---- companions ---------------------------------------------------------------------

void MainMenuSavePanel::OnEnable() {
    // Runs each time the panel is activated, so each showing gets its own one-second wait.
    StartCoroutine(HideLater());
}

engine::Coroutine MainMenuSavePanel::HideLater() {
    co_await engine::WaitForSeconds(1.0f);
    SetDisable();
}

void MainMenuSavePanel::SetDisable() {
    gameObject()->SetActive(false);
}

void MainMenuTutorialHandler::Start() {
    // Only the presence of the key counts, not its value, so the "-" written below is enough to
    // stop later showings.
    if (engine::PlayerPrefs::HasKey(kKey)) return;
    for (auto& panel : tutorialPanels)
        if (panel) panel->SetActive(true);
    engine::PlayerPrefs::SetString(kKey, "-");
    engine::PlayerPrefs::Save();
}

// Subscribes until the object is destroyed, not just while it is enabled, so a warning can still
// open the panel when this component is disabled.
void MenuWarningHandler::Start() {
    EventManager::MenuWarningNotification.Add(this, &MenuWarningHandler::ShowWarningNotification);
}

void MenuWarningHandler::OnDestroy() {
    EventManager::MenuWarningNotification.RemoveAll(this);
}

void MenuWarningHandler::ShowWarningNotification(std::string text) {
    // The text is set before the panel opens, so an older warning does not show first.
    if (warningText) warningText->text = text;
    if (menuWarningPanel) menuWarningPanel->SetActive(true);
}

// ---- keyboard and gamepad -------------------------------------------------------------

engine::Button* MenuNavigator::Focused() const {
    // Gives null when the selection lies outside this column, so Move starts afresh and the press
    // keys leave foreign buttons alone.
    auto* sel = dynamic_cast<engine::Button*>(engine::UI::selected());
    for (const auto& b : buttons)
        if (b.get() == sel) return sel;
    return nullptr;
}

engine::Button* MenuNavigator::Move(int step) {
    std::vector<engine::Button*> usable;
    // The list is rebuilt on each move because buttons can be hidden or disabled at any time. A
    // focused button that is no longer usable is then not found, and the index stays -1.
    for (const auto& b : buttons)
        if (b && b->isActiveAndEnabled() && b->IsInteractable()) usable.push_back(b.get());
    if (usable.empty()) return nullptr;
    engine::Button* current = Focused();
    int index = -1;
    for (int i = 0; i < static_cast<int>(usable.size()); ++i)
        if (usable[i] == current) index = i;
    const int n = static_cast<int>(usable.size());
    // Without a focus, a forward step starts at the first button and a backward one at the last.
    // Otherwise the index wraps: with three buttons, index 0 and step -1, -1 % 3 is -1, plus 3 is
    // 2, the last one. The added n is needed because % keeps the minus sign in C++.
    int next = index < 0 ? (step >= 0 ? 0 : n - 1) : ((index + step) % n + n) % n;
    engine::UI::SetSelected(usable[next]);
    return usable[next];
}

void MenuNavigator::Update() {
    using engine::Input;
    using engine::Key;
    using engine::GamepadButton;
    for (const auto& b : blockers)
        if (b && b->activeInHierarchy()) return;
    const float stickY = Input::GetGamepadStick(engine::GamepadStick::Left).y;
    const bool stickUp = stickY > 0.5f, stickDown = stickY < -0.5f;
    // The stick counts only in the frame it leaves the middle zone: held at 0.9 it moves the focus
    // once, and it has to come back within 0.5 before it counts again.
    const bool stickEdge = (stickUp || stickDown) && !stickHeld_;
    // Must follow the edge test, which needs the state of the previous frame.
    stickHeld_ = stickUp || stickDown;
    // The branches exclude each other, so a frame does one thing at most, and up wins over down.
    // Up is step -1, so the buttons have to be listed from top to bottom.
    if (Input::GetKeyDown(Key::UpArrow) || Input::GetKeyDown(Key::W) ||
        Input::GetGamepadButtonDown(GamepadButton::DpadUp) || (stickEdge && stickUp)) {
        Move(-1);
    } else if (Input::GetKeyDown(Key::DownArrow) || Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::Tab) ||
               Input::GetGamepadButtonDown(GamepadButton::DpadDown) || (stickEdge && stickDown)) {
        Move(1);
    } else if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::NumpadEnter) ||
               Input::GetKeyDown(Key::Space) || Input::GetGamepadButtonDown(GamepadButton::South)) {
        // With no button of this column focused, the press does nothing.
        if (engine::Button* b = Focused()) b->Press();
    }
}
