/*
 * Declares the chest data, the small views over it and the three components that draw chests,
 * mission rows and the whole panel. MissionsPanel is reached through IMissionsView and holds one
 * chest controller and a list of row controllers, with rows addressed by number. A row keeps its
 * own claimed and completed flags, while the chest controller keeps the coin total and handles
 * chests by position.
 */
#pragma once
// The mission panel: the day's rows with claim and swap buttons, the
// countdown to the next set and the chests that today's mission coins open.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "progression/MissionManager.h"

// Each number is written out, so a kind added in the middle cannot shift the value of the others.
enum class ChestRewardType : int { HC = 0, Money = 1, BronzeCase = 2, SilverCase = 3, GoldCase = 4 };

// A content that nothing fills in is zero HC with an empty icon name.
struct MissionChestRewardContent {
    ChestRewardType RewardType = ChestRewardType::HC;
    std::string RewardIcon;  // sprite name
    int Amount = 0;
};

// One chest may pay several rewards, so its contents are a list and not a single entry.
struct MissionChest_SO {
    int chestIndex = 0;
    int requiredCoinAmount = 0;
    std::vector<MissionChestRewardContent> rewardContents;
};

// The chest asset ("Missions/MissionChests"), in chest order.
struct MissionChestList_SO {
    std::vector<MissionChest_SO> missionChests;
};
void from_json(const engine::Json& j, MissionChestList_SO& v);

// The localisation key of a reward's name.
std::string GetLocalRewardKey(ChestRewardType type);

// Holds its own copy of the chest data, so a later change to the asset list does not reach a view
// that is already filled.
struct MissionChestItemView {
    MissionChest_SO missionChest;
    engine::Ref<engine::Button> missionChestButton;
    engine::Ref<engine::Image> missionChestButtonImage;
    engine::Ref<engine::Text> missionChestCoinsTxt;
    engine::Ref<engine::GameObject> chestClaimedIcon;
    bool IsClaimed = false;
};

struct MissionChestRewardView {
    engine::Ref<engine::GameObject> viewObject;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> rewardAmountText;
    // Icon, text and visibility come in one call, so a fixed set of views can serve reward lists
    // of different lengths.
    void LoadReward(const std::string& icon, const std::string& text, bool shown);
};

class MissionChestsUIController : public engine::MonoBehaviour {
public:
    std::vector<MissionChestItemView> chestItemViews;
    std::vector<MissionChestRewardView> chestRewardViews;
    engine::Ref<engine::CanvasGroup> chestRewardPanel;
    engine::Ref<engine::Button> claimeAllAvailableChestsBttn;
    engine::Ref<engine::Text> totalCoinsTxt;
    // Red, green, blue and alpha run from 0 to 1: claimed is a grey, default a dark slate and
    // unclaimed an orange.
    engine::Color claimedColor{0.3f, 0.3f, 0.33f, 1}, defaultColor{0.2f, 0.22f, 0.27f, 1},
        unclaimedColor{0.96f, 0.55f, 0.16f, 1};

    void Update() override;

    void LoadChestSave(int totalCoins);
    void UpdateChestUIProgress(int totalCoins);
    // Const, so asking about a chest cannot change its claimed flag or the coin total.
    bool IsClaimable(int position) const;
    void OnClaimChest(int position);
    void OnClaimAllAvailableChests();
    // Takes a list, so one chest is claimed as a list of one and several go through the same call.
    void ClaimChests(const std::vector<int>& positions);
    void OnCloseChestRewardPanel();
    void ShowRewards(const std::vector<MissionChestRewardContent>& contents);
    int TotalCoins() const { return _totalCoins; }

private:
    void UpdateChest(MissionChestItemView& view);
    void ShowClaimed(MissionChestItemView& view);
    void RefreshClaimAll();
    // Static: it works from the content alone and has no access to this controller's views or
    // total.
    static void GiveReward(const MissionChestRewardContent& content);

    int _totalCoins = 0;
    float _fadeTarget = 0.0f;
};

class MissionUIController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> watchAdButton, missionClaimButton;
    engine::Ref<engine::Image> missionClaimButtonImage;
    engine::Ref<engine::Text> missionCoinTxt, missionDescriptionTxt, missionTargetValueTxt, missionProgressValueTxt,
        missionClaimButtonTxt;
    std::string claimButtonCompletedKey = "ui_completed", claimButtonInProgressKey = "ui_progress",
                claimButtonCanClaimeKey = "ui_get_reward";

    void LoadCurrentMissionUIProgress(const MissionUIModel& model, const engine::Color& color);
    // Takes the mission alone, without progress or flags, unlike the loading of a current mission
    // through its MissionUIModel.
    void LoadNewMissionUIProgress(const Mission_SO& mission, const engine::Color& color);
    // The claimed flag comes before the completed one, and swapped arguments would still compile.
    void UpgradeCurrentMissionUIProgress(const engine::Color& color, int progress, bool isClaimed, bool isCompleted);
    void OnCompletedAndClaimedMission(const engine::Color& color);
    void Relocalize();
    bool IsClaimed() const { return _isClaimed; }
    bool IsCompleted() const { return _isCompleted; }

private:
    std::string ClaimKey() const;
    // Here the completed flag comes first, the reverse of UpgradeCurrentMissionUIProgress, so
    // check the order when passing flags on.
    void ShowButtons(bool completed, bool claimed);

    bool _isClaimed = false, _isCompleted = false;
    // Kept so that Relocalize, which takes no arguments, can look the description up again.
    std::string _currentMissionLocalizationKey;
};

class MissionsPanel : public engine::MonoBehaviour, public IMissionsView {
public:
    engine::Ref<MissionChestsUIController> missionChestsUIController;
    std::vector<engine::Ref<MissionUIController>> missionUIControllers;
    engine::Ref<engine::Text> timerTxt;
    engine::Color missionProgressColor{0.2f, 0.22f, 0.27f, 1}, missionCompletedColor{0.24f, 0.77f, 0.49f, 1},
        missionClaimedColor{0.3f, 0.3f, 0.33f, 1};
    engine::Ref<engine::GameObject> missionNotificationIcon;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void LoadCurrentMissions(const std::vector<MissionUIModel>& models) override;
    void LoadNewMissions(const std::vector<std::shared_ptr<Mission_SO>>& missions) override;
    void ChangeMission(const Mission_SO& mission, int row) override;
    // Row, progress and target are all plain ints in this order, so the compiler will not catch a
    // mix-up.
    void UpdateMissionProgress(int row, int progress, int target, bool isClaimed, bool isCompleted) override;
    void ShowNotificationIcon() override;
    void HiddenNotificationIcon();
    void LoadChestSection(int totalCoins) override;
    void UpdateChestSection(int totalCoins);

    void OnClickCompletedAndClaimedMission(int row);
    void OnWatchAdToResetMissionClicked(int row);
    void OnStartTodayMissionsDebugClicked();

    // Returns a reference, which suits the member colours; a colour built inside the call would be
    // gone when the caller reads it.
    const engine::Color& GetTargetColor(bool isClaimed, bool isCompleted) const;

private:
    bool _listening = false;
};
