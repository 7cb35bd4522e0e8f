#include "online/LeaderBoards.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {
engine::Json ReadBoard() {
    if (engine::File::Exists(LeaderBoards::FilePath())) {
        std::string error;
        auto j = engine::ReadJsonFile(LeaderBoards::FilePath(), engine::DataKind::Settings, &error);
        if (j && j->is_object()) return std::move(*j);
        engine::Debug::LogWarning("Leaderboard file unreadable, starting empty: " +
                                  (j ? std::string("not an object") : error));
    }
    return engine::Json::object();
}
}  // namespace

std::string LeaderBoards::FilePath() {
    return engine::Path::Combine(engine::Application::persistentDataPath(), "Leaderboards/leaderboard.json");
}

void LeaderBoards::Awake() {
    SingletonBehaviour<LeaderBoards>::Awake();
    if (Instance() == this) engine::DontDestroyOnLoad(gameObject());
}

engine::Task<> LeaderBoards::AddScore(int score) {
    if (failRequests)
        return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("leaderboard unreachable")));
    engine::Json board = ReadBoard();
    engine::Json& entries = board[kBoardId];
    if (!entries.is_object()) entries = engine::Json::object();
    const double current = entries.contains(playerId) && entries[playerId].is_number() ? entries[playerId].get<double>() : 0.0;
    entries[playerId] = current + score;
    const std::string path = FilePath();
    engine::Directory::CreateDirectory(engine::Path::GetDirectoryName(path));
    if (!engine::File::WriteAllTextAtomic(path, board.dump()))
        return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("leaderboard write failed")));
    return engine::Task<>::FromResult();
}

engine::Task<int> LeaderBoards::GetPlayerScore() {
    if (failRequests)
        return engine::Task<int>::FromException(std::make_exception_ptr(std::runtime_error("leaderboard unreachable")));
    engine::Json board = ReadBoard();
    double score = 0.0;
    if (auto it = board.find(kBoardId); it != board.end() && it->is_object())
        if (auto e = it->find(playerId); e != it->end() && e->is_number()) score = e->get<double>();
    return engine::Task<int>::FromResult((int)std::trunc(score));
}
