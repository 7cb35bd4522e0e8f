/*
 * Maps ground types to shared configs and scene objects to their ground entities, for wheels to
 * query. AwakeSingleton must run with Configs filled, since it builds the lookup that
 * GetGroundConfig reads; the static getters then go through the one instance.
 */
#include "driving/ground/GroundDetection.h"

#include "driving/effects/EffectLooks.h"
#include "engine/core/Log.h"

namespace VQ {
using namespace engine;

// The position is ignored: the whole object is one type of ground.
GroundConfigPtr ObjectGroundEntity::GetGroundConfig(const Vector3&) { return GroundDetection::GetGroundConfig(GroundType); }

void GroundDetection::AwakeSingleton() {
    ConfigsDict.clear();
    for (const GroundConfig& c : Configs) {
        // The first config of a type wins; later ones are reported and skipped.
        if (ConfigsDict.count(c.GroundType)) {
            Debug::LogWarning("Has duplicate type configs");
            continue;
        }
        // Stored as a copy, so later edits to Configs do not reach the lookup.
        ConfigsDict[c.GroundType] = std::make_shared<GroundConfig>(c);
    }
    // Must follow the loop, because it reads the dictionary just filled.
    DefaultGroundConfig = GetGroundConfig(DefaultGroundType);
}

void GroundDetection::OnDestroy() {
    GroundsDictionary.clear();
}

// Creates the registry when the scene has none, unlike GetGroundConfig, which logs an error and
// returns a plain config.
GroundConfigPtr GroundDetection::GetDefaultGroundConfig() {
    if (!Instance()) {
        CreateDefault();
        Debug::Log("GroundDetection has been created");
    }
    GroundDetection* gd = Instance();
    return gd ? gd->DefaultGroundConfig : std::make_shared<GroundConfig>();
}

GroundConfigPtr GroundDetection::GetGroundConfig(GroundType type) {
    GroundDetection* gd = Instance();
    if (!gd) {
        Debug::LogError("Scene without GroundDetection");
        return std::make_shared<GroundConfig>();
    }
    auto it = gd->ConfigsDict.find(type);
    if (it != gd->ConfigsDict.end()) return it->second;
    // A detection whose default type has no config still hands out a config.
    return gd->DefaultGroundConfig ? gd->DefaultGroundConfig : std::make_shared<GroundConfig>();
}

IGroundEntity* GroundDetection::GetGroundEntity(GameObject* go) {
    GroundDetection* gd = Instance();
    if (!gd) {
        Debug::LogError("Scene without GroundDetection");
        return nullptr;
    }
    if (!go) return nullptr;
    auto it = gd->GroundsDictionary.find(go);
    if (it != gd->GroundsDictionary.end()) return it->second.get();
    IGroundEntity* e = go->GetComponent<IGroundEntity>();
    // A null result is kept too, so an object without a ground entity is searched just once.
    gd->GroundsDictionary[go] = Ref<IGroundEntity>(e);
    return e;
}

std::vector<GroundConfig> GroundDetection::DefaultConfigs() {
    auto make = [](const char* caption, GroundType t, float stiffness, bool temp, bool speed, float rolling = 0.0f) {
        GroundConfig c;
        c.RollingResistance = rolling;
        c.Caption = caption;
        c.GroundType = t;
        c.WheelStiffness = stiffness;
        c.TemperatureDependent = temp;
        c.SpeedDependent = speed;
        return c;
    };
    // Asphalt effects scale with tyre temperature, those of the loose grounds with speed.
    return {make("Asphalt", GroundType::Asphalt, 1.0f, true, false),
            make("Ground", GroundType::Ground, 0.75f, false, true, 0.06f),
            make("Gravel", GroundType::Gravel, 0.8f, false, true, 0.04f),
            make("Sand", GroundType::Sand, 0.6f, false, true, 0.12f),
            make("Dirt", GroundType::Dirt, 0.7f, false, true, 0.05f),
            make("Desert", GroundType::Desert, 0.65f, false, true, 0.1f)};
}

GameObject* GroundDetection::CreateDefault(Transform* parent) {
    // Configs must be in place before the component wakes, as an editor
    // template would have them.
    GameObject* go = CreateGameObject("GroundDetection", parent);
    go->SetActive(false);
    auto* gd = go->AddComponent<GroundDetection>();
    gd->Configs = DefaultConfigs();
    // The effects go into Configs before activation, because waking copies the configs.
    effects::AddGroundEffects(gd->Configs, go->transform());
    go->SetActive(true);
    return go;
}

}  // namespace VQ
