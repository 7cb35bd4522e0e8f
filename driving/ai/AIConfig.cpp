/*
 * Turns a JSON document into the settings asset a computer driver starts with. The loader fetches
 * the document and hands it to the parser, which creates the record for the document's kind, fills
 * that kind's own section and then the section shared by all kinds. Values pass through small
 * typed readers that leave the struct's default in place when a key is absent or has the wrong
 * type, so a partial document still gives a complete asset.
 */
#include "driving/ai/AIConfig.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace VQ {
namespace {
// Takes whole numbers as well as fractions, so 80 and 80.5 both load. A value of another type,
// such as the text "80", is skipped without a log line and v keeps what it held.
void Read(const engine::Json& j, const char* key, float& v) {
    if (j.contains(key) && j[key].is_number()) v = j[key].get<float>();
}
// Stricter than the float overload: a number with a fraction, such as 256.5, is skipped rather
// than truncated.
void Read(const engine::Json& j, const char* key, int& v) {
    if (j.contains(key) && j[key].is_number_integer()) v = j[key].get<int>();
}
// Gives a reference into doc, or to one shared empty object when the section is missing or not an
// object, so callers read without a check. A reference into doc is valid only while doc lives.
const engine::Json& Section(const engine::Json& doc, const char* key) {
    static const engine::Json empty = engine::Json::object();
    return doc.contains(key) && doc[key].is_object() ? doc[key] : empty;
}
}  // namespace

std::shared_ptr<BaseAIConfigAsset> AIConfigAssetFromJson(const engine::Json& doc, const std::string& name) {
    if (!doc.is_object()) {
        engine::Debug::LogError("[" + name + "] AI settings are not an object; using none");
        return nullptr;
    }
    // A missing or non-text kind becomes the base kind silently; an unknown text ends there too,
    // but with a log line.
    const std::string kind = doc.contains("Kind") && doc["Kind"].is_string() ? doc["Kind"].get<std::string>() : "Base";
    std::shared_ptr<BaseAIConfigAsset> asset;
    if (kind == "Race") {
        auto a = std::make_shared<RaceAIConfigAsset>();
        const auto& r = Section(doc, "RaceAIConfig");
        auto& c = a->RaceAIConfig;
        Read(r, "Aggressiveness", c.Aggressiveness);
        Read(r, "ObstacleHitDistance", c.ObstacleHitDistance);
        Read(r, "HitPointHeight", c.HitPointHeight);
        Read(r, "ChangeHorizontalOffsetSpeed", c.ChangeHorizontalOffsetSpeed);
        Read(r, "OffsetForMainHitPoints", c.OffsetForMainHitPoints);
        Read(r, "OffsetForMainHitDirections", c.OffsetForMainHitDirections);
        Read(r, "OffsetForAdditionalHitPoints", c.OffsetForAdditionalHitPoints);
        Read(r, "MainHitDellayTime", c.MainHitDellayTime);
        Read(r, "AdditionalHitDellayTime", c.AdditionalHitDellayTime);
        asset = a;
    } else if (kind == "Drift") {
        auto a = std::make_shared<DriftAIConfigAsset>();
        const auto& r = Section(doc, "DriftAIConfig");
        Read(r, "ObstacleHitDistance", a->DriftAIConfig.ObstacleHitDistance);
        Read(r, "HitPointHeight", a->DriftAIConfig.HitPointHeight);
        Read(r, "HitDellayTime", a->DriftAIConfig.HitDellayTime);
        asset = a;
    } else if (kind == "Pursuit") {
        auto a = std::make_shared<PursuitAIConfigAsset>();
        const auto& r = Section(doc, "PursuitAIConfig");
        auto& c = a->PursuitAIConfig;
        Read(r, "ObstacleHitMask", c.ObstacleHitMask);
        Read(r, "HitPointHeight", c.HitPointHeight);
        Read(r, "VisibilityArea", c.VisibilityArea);
        Read(r, "VisibilityAreaIgnoreObstacle", c.VisibilityAreaIgnoreObstacle);
        Read(r, "HitDellayTime", c.HitDellayTime);
        asset = a;
    } else {
        if (kind != "Base") engine::Debug::LogError("[" + name + "] unknown AI settings kind \"" + kind + "\"; read as the base kind");
        asset = std::make_shared<BaseAIConfigAsset>();
    }
    asset->name = name;
    // Filled through the base pointer after the branches, so the shared section is read the same
    // way for each kind.
    const auto& b = Section(doc, "AIConfig");
    auto& c = asset->AIConfig;
    Read(b, "MaxSpeed", c.MaxSpeed);
    Read(b, "MinSpeed", c.MinSpeed);
    Read(b, "SetSteerAngleMultiplayer", c.SetSteerAngleMultiplayer);
    Read(b, "OffsetToTargetPoint", c.OffsetToTargetPoint);
    Read(b, "SpeedFactorToTargetPoint", c.SpeedFactorToTargetPoint);
    Read(b, "OffsetTurnPrediction", c.OffsetTurnPrediction);
    Read(b, "SpeedFactorToTurnPrediction", c.SpeedFactorToTurnPrediction);
    Read(b, "LookAngleSppedFactor", c.LookAngleSppedFactor);
    Read(b, "ReverseWaitTime", c.ReverseWaitTime);
    Read(b, "ReverseTime", c.ReverseTime);
    Read(b, "BetweenReverseTimeForReset", c.BetweenReverseTimeForReset);
    return asset;
}

std::shared_ptr<BaseAIConfigAsset> LoadAIConfigAsset(const std::string& path) {
    auto doc = engine::Resources::LoadJson(path);
    if (!doc) {
        engine::Debug::LogError("AI settings \"" + path + "\" not found");
        return nullptr;
    }
    return AIConfigAssetFromJson(*doc, path);
}

}  // namespace VQ
