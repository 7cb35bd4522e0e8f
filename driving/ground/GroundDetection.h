#pragma once
// The scene's ground registry: which grip, particles and sounds a wheel gets
// from the object under it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/bases/Singleton.h"
#include "engine/core/Object.h"

namespace VQ {

enum class GroundType : int { Default = 0, Asphalt = 1, Ground = 2, Sand = 3, Gravel = 4, Dirt = 5, Desert = 6 };

struct GroundConfig {
    std::string Caption;
    VQ::GroundType GroundType = VQ::GroundType::Default;
    engine::Ref<engine::GameObject> IdleParticles;
    engine::Ref<engine::GameObject> SlipParticles;
    bool TemperatureDependent = false;
    bool SpeedDependent = false;
    float WheelStiffness = 1.0f;  // grip factor of the wheels on this ground
    float RollingResistance = 0.0f;  // share of a wheel's load that holds it back on loose ground
};
using GroundConfigPtr = std::shared_ptr<const GroundConfig>;

class IGroundEntity : public engine::Behaviour {
public:
    virtual GroundConfigPtr GetGroundConfig(const engine::Vector3& position) = 0;
};

class ObjectGroundEntity : public IGroundEntity {
public:
    VQ::GroundType GroundType = VQ::GroundType::Asphalt;
    GroundConfigPtr GetGroundConfig(const engine::Vector3& position) override;
};

class GroundDetection : public Singleton<GroundDetection> {
public:
    GroundType DefaultGroundType = GroundType::Asphalt;
    std::vector<GroundConfig> Configs;
    std::map<const engine::GameObject*, engine::Ref<IGroundEntity>> GroundsDictionary;
    std::map<GroundType, GroundConfigPtr> ConfigsDict;
    GroundConfigPtr DefaultGroundConfig;

    static GroundConfigPtr GetDefaultGroundConfig();
    static GroundConfigPtr GetGroundConfig(GroundType type);
    static IGroundEntity* GetGroundEntity(engine::GameObject* go);

    // The configs a scene without its own gets (the town's surfaces).
    static std::vector<GroundConfig> DefaultConfigs();
    // Builds a ground detection object with the default configs.
    static engine::GameObject* CreateDefault(engine::Transform* parent = nullptr);

protected:
    void AwakeSingleton() override;
    void OnDestroy() override;
};

}  // namespace VQ
