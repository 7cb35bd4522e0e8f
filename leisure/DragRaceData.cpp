/*
 * Works out the stake of a drag race, supplies its tuning and strips, and keeps a staked race in
 * PlayerPrefs in case the game stops before the town loads again. Keep writes the race without a
 * result, SetResult adds the win or loss, and Read followed by Clear settles it. They share one
 * key, so one race at most is kept at a time.
 */
#include "leisure/DragRaceData.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/helpers/HVRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"

// Does not give null: without a readable asset the caller gets the built-in values.
std::shared_ptr<HC_DragRace> HC_DragRace::LoadOrDefault() {
    if (auto asset = engine::Resources::Load<HC_DragRace>(kAssetPath)) return asset;
    engine::Debug::LogWarning("HC_DragRace: no readable tuning asset; the race runs on its defaults");
    return std::make_shared<HC_DragRace>();
}

// Only prints the tuning as JSON to the log; nothing is stored.
void HC_DragRace::WriteBackUp() const {
    engine::Json j = *this;
    engine::Debug::Log(j.dump());
}

std::shared_ptr<DragRaceScene> DragRaceSceneScriptableObject::GenerateRandomMap() const {
    return HVHelper::GetRandomItemToList(dragRaceScenes);
}

void DragRaceSceneScriptableObject::Localize() {
    // A strip's name follows its place in the list: strip 0 takes the text dragRace_map0.
    // Reordering the list therefore renames the strips, while a null entry is skipped but still
    // uses up its number.
    for (size_t i = 0; i < dragRaceScenes.size(); ++i)
        if (dragRaceScenes[i])
            dragRaceScenes[i]->sceneName = engine::Localization::Get("dragRace_map" + std::to_string(i));
}

std::shared_ptr<DragRaceSceneScriptableObject> DragRaceSceneScriptableObject::Default() {
    auto list = std::make_shared<DragRaceSceneScriptableObject>();
    for (int i = 0; i < 2; ++i) {
        auto strip = std::make_shared<DragRaceScene>();
        strip->sceneIcon = "DragStrip" + std::to_string(i);
        list->dragRaceScenes.push_back(strip);
    }
    list->Localize();
    return list;
}

// The carrier has to survive two scene changes, into the race and back to the town.
void DragRaceSceneData::Start() { engine::DontDestroyOnLoad(gameObject()); }

DragRaceSceneData* DragRaceSceneData::Find() { return engine::FindObjectOfType<DragRaceSceneData>(true); }

bool DragRaceValuesClose(float a, float m) {
    // The window is 15% of the first value, ends excluded. For 20000 it is 3000, so 17001 passes
    // but 17000 and 23000 do not. Swapping the arguments can change the answer, and a first value
    // of 0 is close to nothing.
    const float window = a * 15 / 100;
    return m > a - window && m < a + window;
}

DragRaceStake ComputeDragRaceStake(const CarData& ai, const CarData& my, float mvRatio, float speedRatio) {
    const float a = ai.marketValue, m = my.marketValue, sa = ai.maxSpeed, sm = my.maxSpeed;
    DragRaceStake stake;
    const bool close = DragRaceValuesClose(a, m);
    // Drawing even when the values are far apart keeps the number of draws before the factors
    // below the same.
    const bool carDraw = HVHelper::GetBoolByRandom01(0.4f);  // drawn every time
    if (close && carDraw) {
        stake.betIsCar = true;
        return stake;
    }
    float r[5];
    // Each factor has its own use: 0 and 1 vary the speed part, 2 and 3 the value part, and 4 the
    // whole sum.
    for (float& f : r) f = engine::Random::Range(0.8f, 1.2f);
    // A record without a top speed or a value would make the stake endless: its ratio counts as 1.
    const float speedShare = sm > 0 ? sa * r[0] / sm : r[0];
    const float valueShare = m > 0 ? a * r[2] / m : r[2];
    // With all factors at 1, ratios 200 and 300, values 20000 against 10000 and speeds 200 against
    // 160: 200 + 200 * 1.25 + 300 * 2 = 1050. A weaker player's car thus raises the stake.
    stake.bet = r[4] * (a * 0.01f + speedRatio * r[1] * speedShare + mvRatio * r[3] * valueShare);
    return stake;
}

std::string DragRaceTimeText(float seconds) {
    // Rounded first, so the test for a whole second sees what will be printed: 12.04 becomes 120
    // tenths and prints 12, 12.36 becomes 124 and prints 12.4.
    const float tenths = std::round(seconds * 10.0f);
    char buf[32];
    if (std::fmod(tenths, 10.0f) == 0.0f)
        std::snprintf(buf, sizeof buf, "%.0f", tenths / 10.0f);
    else
        std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0f);
    return buf;
}

engine::Vector3 DragRaceEuler(const engine::Vector3& e) {
    auto fold = [](float d) {
        float f = std::fmod(d, 360.0f);
        if (f < 0) f += 360.0f;
        // Folding gives 270 for -90 and 5 for 725. A tiny negative angle plus 360 can round to
        // exactly 360 in a float, which is why this last test turns it into 0.
        return f >= 360.0f ? 0.0f : f;
    };
    return {fold(e.x), fold(e.y), fold(e.z)};
}

namespace DragRaceKeptStake {

namespace {
std::shared_ptr<CarSaveData> SaveOf(const std::shared_ptr<CarData>& d, const engine::Vector3& pos,
                                    const engine::Vector3& rot) {
    // A missing record gives null, and Keep then leaves that car out of the JSON.
    return d ? std::make_shared<CarSaveData>(CarSaveData::GetSave(*d, pos, rot)) : nullptr;
}
// The kept stake through the bounded reader; what it refuses throws as a parse fault would.
engine::Json Parsed(const std::string& text) {
    std::string why;
    auto j = engine::ParseJson(text, &why);
    if (!j) throw std::runtime_error(why);
    return std::move(*j);
}
}  // namespace

void Keep(const DragRaceSceneData& c) {
    engine::Json j = engine::Json::object();
    j["bet"] = c.bet;
    j["betIsCar"] = c.betIsCar;
    // Starts without a result, so a game that stops during the race gets its stake back at the
    // next load.
    j["result"] = (int)Result::None;
    if (auto my = SaveOf(c.myData, c.myPos, c.myRot)) j["my"] = *my;
    if (auto ai = SaveOf(c.aiData, c.aiPos, c.aiRot)) j["ai"] = *ai;
    engine::PlayerPrefs::SetString(kKey, j.dump());
    engine::PlayerPrefs::Save();
}

void SetResult(bool win) {
    if (!engine::PlayerPrefs::HasKey(kKey)) return;
    try {
        engine::Json j = Parsed(engine::PlayerPrefs::GetString(kKey));
        // Only the result is replaced; stake and cars stay as Keep wrote them. If the text cannot
        // be read, it is left untouched.
        j["result"] = (int)(win ? Result::Won : Result::Lost);
        engine::PlayerPrefs::SetString(kKey, j.dump());
        engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Drag race: the kept stake is unreadable: ") + e.what());
    }
}

std::optional<Kept> Read() {
    if (!engine::PlayerPrefs::HasKey(kKey)) return std::nullopt;
    try {
        const engine::Json j = Parsed(engine::PlayerPrefs::GetString(kKey));
        Kept k;
        // Stake and kind are required, and at() throws without them. The result and both cars may
        // be missing.
        k.bet = j.at("bet").get<float>();
        k.betIsCar = j.at("betIsCar").get<bool>();
        const int r = j.value("result", 0);
        // These numbers must agree with the enum, whose values SetResult writes. Any other number
        // counts as a race that never ended.
        k.result = r == 1 ? Result::Lost : r == 2 ? Result::Won : Result::None;
        if (j.contains("my")) k.my = std::make_shared<CarSaveData>(j.at("my").get<CarSaveData>());
        if (j.contains("ai")) k.ai = std::make_shared<CarSaveData>(j.at("ai").get<CarSaveData>());
        // The bet goes into the player's cash, so a negative or non-finite one makes the whole
        // record unreadable.
        if (!std::isfinite(k.bet) || k.bet < 0) throw std::runtime_error("bad stake");
        return k;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Drag race: the kept stake is unreadable and is dropped: ") + e.what());
        return std::nullopt;
    }
}

void Clear() {
    if (!engine::PlayerPrefs::HasKey(kKey)) return;
    engine::PlayerPrefs::DeleteKey(kKey);
    engine::PlayerPrefs::Save();
}

}  // namespace DragRaceKeptStake
