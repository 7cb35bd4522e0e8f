#pragma once
// The leaderboard panel: fetches the first page and the player's own row each
// time it is shown or refreshed, and fills one row per entry with its rank class.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "online/LeaderBoards.h"

class LeaderBoardSlot : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> rankText, classText, playerNameText, pointText;
    engine::Color level1{0.961f, 0.773f, 0.259f, 1.0f};  // gold
    engine::Color level2{0.949f, 0.549f, 0.157f, 1.0f};  // orange
    engine::Color level3{0.298f, 0.608f, 0.910f, 1.0f};  // blue
    engine::Color level4{0.235f, 0.769f, 0.486f, 1.0f};  // green
    engine::Color level5{0.627f, 0.659f, 0.722f, 1.0f};  // grey
    engine::Ref<engine::RawImage> avatarBar;

    void InitMe(int rank, const std::string& classID, const std::string& playerName, const std::string& score,
                std::shared_ptr<engine::Texture> avatar);
    void Init(int index, const std::string& classID, const std::string& playerName, const std::string& point);

    // The class (1 to 5) of a one-based place.
    static int ClassOf(int place);
    const engine::Color& ColorOf(int place) const;
};

class HV_LeaderboardDisplayer : public engine::MonoBehaviour {
public:
    LeaderBoardID id = LeaderBoardID::playerRank;
    std::vector<engine::Ref<LeaderBoardSlot>> slots;
    engine::Ref<LeaderBoardSlot> mySlot;
    engine::Ref<engine::GameObject> slotParent, refeshBttn, waitingData, errorData;
    bool init = false;
    std::string level1, level2, level3, level4, level5;

    void OnEnable() override;
    void GetLeaderBoard();
    void RefeshData() { GetLeaderBoard(); }
    void Localize();
    void UpdateSlots(const LeaderBoardInfo* info);
    std::string GetMyClass(int place) const;

    // Scores as the general number format writes them (1500 -> "1500").
    static std::string ScoreText(double score);

private:
    void UpdateLeaderBoard();
    int fetch_ = 0;  // the latest fetch; older answers are dropped
};
