#pragma once
// The leaderboard "leaderboard" of the game services for the signed-in
// player: submitting adds to the player's total; the first page of 50 and the
// player's own zero-based rank and score are read back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"
#include "engine/task/Task.h"

namespace engine {
class Texture;
}

enum class LeaderBoardID { playerRank = 0 };

struct LeaderBoardPlayer {
    int rank = 0;  // zero-based, as the services give it
    double score = 0;
    std::string playerName;
    std::shared_ptr<engine::Texture> playerAvatar;

    LeaderBoardPlayer() = default;
    LeaderBoardPlayer(int rank, std::string playerName, std::shared_ptr<engine::Texture> avatar, int score)
        : rank(rank), score(score), playerName(std::move(playerName)), playerAvatar(std::move(avatar)) {}
};

struct LeaderBoardInfo {
    std::vector<LeaderBoardPlayer> players;
    LeaderBoardPlayer myInfo;
};

class LeaderBoards : public SingletonBehaviour<LeaderBoards> {
public:
    static constexpr const char* kBoardId = "leaderboard";
    std::string leaderboardId;  // not read: every call names kBoardId
    // Test switch: every call fails.
    bool failRequests = false;

    void Awake() override;

    engine::Task<> AddScore(int newScore);
    engine::Task<int> GetPlayerScore();
    engine::Task<int> GetPlayerRank();
    engine::Task<std::string> GetPlayerName();
    engine::Task<LeaderBoardInfo> GetLeaderBoardScores();

    // The page body's "results" read into rows (missing names empty).
    static std::vector<LeaderBoardPlayer> ReadResults(const std::string& pageJson);
};
