/*
 * Drives the leaderboard panel through three states: waiting, rows or error. Showing or refreshing
 * it reloads the class names, hides the old content and starts a numbered fetch. The answer ends
 * in UpdateSlots, which fills the rows, or shows the error when given null. Ranks arrive
 * zero-based and are raised by one before they reach a row, and ClassOf decides both the class
 * name and its colour.
 */
#include "ui/leaderboard/HV_LeaderboardDisplayer.h"

#include <cmath>
#include <cstdio>

#include "core/user/HVUserData.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"

// Place 3 gives class 2, place 10 class 3 and place 21 class 5. Zero and negative places also fall
// through to 5.
int LeaderBoardSlot::ClassOf(int place) {
    if (place == 1) return 1;
    if (place == 2 || place == 3) return 2;
    if (place >= 4 && place <= 10) return 3;
    if (place >= 11 && place <= 20) return 4;
    return 5;
}

const engine::Color& LeaderBoardSlot::ColorOf(int place) const {
    switch (ClassOf(place)) {
        case 1: return level1;
        case 2: return level2;
        case 3: return level3;
        case 4: return level4;
        default: return level5;
    }
}

void LeaderBoardSlot::InitMe(int rank, const std::string& classID, const std::string& playerName,
                             const std::string& score, std::shared_ptr<engine::Texture> avatar) {
    if (rankText) rankText->text = "#" + std::to_string(rank);
    if (classText) {
        classText->text = classID;
        // The colour comes from rank while the text comes from the caller, so classID must be the
        // name for the same place.
        classText->color = ColorOf(rank);
    }
    if (playerNameText) playerNameText->text = playerName;
    if (pointText) pointText->text = score;
    // With a null avatar, as Init passes, the bar keeps the texture it already has.
    if (avatarBar && avatar) avatarBar->texture = std::move(avatar);
}

void LeaderBoardSlot::Init(int index, const std::string& classID, const std::string& playerName,
                           const std::string& point) {
    InitMe(index, classID, playerName, point, nullptr);
}

std::string HV_LeaderboardDisplayer::ScoreText(double score) {
    char text[64];
    // Up to 15 significant digits, without trailing zeros: 0.5 gives "0.5", while 1e15 switches to
    // "1e+15".
    std::snprintf(text, sizeof text, "%.15g", score);
    return text;
}

void HV_LeaderboardDisplayer::OnEnable() { GetLeaderBoard(); }

void HV_LeaderboardDisplayer::Localize() {
    level1 = engine::Localization::Get("ui_leaderboard_level1");
    level2 = engine::Localization::Get("ui_leaderboard_level2");
    level3 = engine::Localization::Get("ui_leaderboard_level3");
    level4 = engine::Localization::Get("ui_leaderboard_level4");
    level5 = engine::Localization::Get("ui_leaderboard_level5");
}

std::string HV_LeaderboardDisplayer::GetMyClass(int place) const {
    switch (LeaderBoardSlot::ClassOf(place)) {
        case 1: return level1;
        case 2: return level2;
        case 3: return level3;
        case 4: return level4;
        default: return level5;
    }
}

// Everything is hidden before the fetch starts, because without a board UpdateSlots runs inside
// this very call and its error display would otherwise be hidden again.
void HV_LeaderboardDisplayer::GetLeaderBoard() {
    Localize();
    if (waitingData) waitingData->SetActive(true);
    for (auto* o : {&slotParent, &refeshBttn, &errorData})
        if (*o) (*o)->SetActive(false);
    if (mySlot) mySlot->gameObject()->SetActive(false);
    UpdateLeaderBoard();
}

void HV_LeaderboardDisplayer::UpdateLeaderBoard() {
    LeaderBoards* board = LeaderBoards::Instance();
    // Raised before the board check, so that even a call that finds no board makes earlier pending
    // answers stale.
    const int fetch = ++fetch_;
    engine::Ref<HV_LeaderboardDisplayer> self(this);
    if (!board) {
        UpdateSlots(nullptr);
        return;
    }
    board->GetLeaderBoardScores().ContinueWith([self, fetch](const engine::Task<LeaderBoardInfo>& t) {
        // The answer of the latest request fills the rows, whichever arrives last.
        if (!self || fetch != self->fetch_) return;
        // Checked before Result is read, as a faulted task has no result to give.
        if (t.IsFaulted()) {
            engine::Debug::LogError("Unhandled error in UpdateLeaderBoard: " + t.ExceptionMessage());
            self->UpdateSlots(nullptr);  // the error and the refresh button, not an endless wait
            return;
        }
        self->UpdateSlots(&t.Result());
    });
}

void HV_LeaderboardDisplayer::UpdateSlots(const LeaderBoardInfo* info) {
    if (waitingData) waitingData->SetActive(false);
    if (!info) {
        if (errorData) errorData->SetActive(true);
        if (refeshBttn) refeshBttn->SetActive(true);
        return;
    }
    if (slotParent) slotParent->SetActive(true);
    if (refeshBttn) refeshBttn->SetActive(true);
    // Stops at the shorter list: 12 entries with 10 slots fill 10 rows. An empty slot reference is
    // skipped, and its entry is not moved to the next slot.
    for (std::size_t i = 0; i < info->players.size() && i < slots.size(); ++i) {
        const LeaderBoardPlayer& p = info->players[i];
        if (!slots[i]) continue;
        // Rank 0 becomes "#1" with class 1, and rank 3 becomes "#4" with class 3.
        slots[i]->InitMe(p.rank + 1, GetMyClass(p.rank + 1), p.playerName, ScoreText(p.score), p.playerAvatar);
        slots[i]->gameObject()->SetActive(true);
    }
    if (mySlot) {
        // The own row takes its name from the local user data, not from the answer; it stays empty
        // when there is none.
        std::string name;
        if (HVUserData* user = HVUserData::Instance(); user && user->nameContainer) name = user->nameContainer->userName;
        mySlot->InitMe(info->myInfo.rank + 1, GetMyClass(info->myInfo.rank + 1), name, ScoreText(info->myInfo.score),
                       info->myInfo.playerAvatar);
        mySlot->gameObject()->SetActive(true);
    }
}
