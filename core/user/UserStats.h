#pragma once
// The player's identity asset: name, office name, avatar, and a list of
// random names for computer opponents (one per line).
#include <memory>
#include <string>

#include "engine/core/Json.h"

namespace engine {
class Texture;
}

struct UserStats {
    std::string randomNames;
    std::string userName;
    std::string officeName;
    std::shared_ptr<engine::Texture> userAvatar;
    std::shared_ptr<engine::Texture> defaultUserAvatar;

    std::string GetSteamName() const;
    std::string GetOfficeName() const { return officeName; }
    // One line of randomNames (empty lines kept), drawn with Range(0, lines).
    std::string GetRandomName() const;
    std::shared_ptr<engine::Texture> GetSteamIcon() const { return userAvatar; }

    static constexpr const char* kAssetPath = "User/UserStats";
};

inline void to_json(engine::Json& j, const UserStats& v) {
    j = engine::Json{{"randomNames", v.randomNames}, {"userName", v.userName}, {"officeName", v.officeName}};
}
inline void from_json(const engine::Json& j, UserStats& v) {
    if (j.is_null()) return;
    if (auto it = j.find("randomNames"); it != j.end()) it->get_to(v.randomNames);
    if (auto it = j.find("userName"); it != j.end()) it->get_to(v.userName);
    if (auto it = j.find("officeName"); it != j.end()) it->get_to(v.officeName);
}

// Device facts; nothing calls Find.
struct FindUserPCData {
    int graphicsMemorySize = 0;
    int graphicsShaderLevel = 0;
    int processorCount = 0;
    int systemMemorySize = 0;
    void Find();
};
