#include "leisure/TopSpeedPist.h"

#include <cmath>
#include <cstdio>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarInteractionController.h"
#include "cars/car/CarSaveLoadController.h"
#include "cars/car/PoolManager.h"
#include "core/economy/EconomyData.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "driving/damage/VehicleDamageController.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UITweens.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/TutorialManager.h"
#include "services/CarAreaBase.h"

namespace {

void Toast(const char* key, float seconds) {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(HVHelper::GetLocalize(key), seconds);
}

bool TutorialRuns() {
    TutorialManager* t = EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
    return t && t->isTutorial;
}

}  // namespace

// --- the carrier ---

void TopSpeedSceneData::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

TopSpeedSceneData* TopSpeedSceneData::Create(std::shared_ptr<CarData> data) {
    auto* carrier = engine::CreateGameObject(kObjectName)->AddComponent<TopSpeedSceneData>();
    carrier->data = std::move(data);
    return carrier;
}

// --- the gate ---

void TopSpeedPistEntryer::Update() {
    if (!clock_) clock_ = engine::FindObjectOfType<TimeManager>();
    if (clock_) isEnterable = clock_->trackEntryOpen;
}

void TopSpeedPistEntryer::OnInteract() {
    if (TutorialRuns()) return;
    if (!isEnterable) {
        Toast("night_cycle_player_cant_use_toppist", kToastSeconds);
        return;
    }
    ICar* car = carTrigger ? carTrigger->triggerCar.get() : nullptr;
    if (car && car->GetCarData()) {
        rangeCarData = car->GetCarData();
        rangeBaseCar = car;
        if (EventManager::UIEvents.OpenTopSpeedPanel.IsSet())
            EventManager::UIEvents.OpenTopSpeedPanel.Invoke(BaseUIPanel::PanelID::TopPistEntryPanel, this);
        EventManager::OnShowInterstitialAd.Invoke(hub::InterstitialAdType::TopPist);
        return;
    }
    Toast("topSpeed_noCar", kToastSeconds);
    rangeCarData.reset();
    rangeBaseCar = nullptr;
}

// --- the entry panel ---

void TopSpeedSelectPanel::Init(const std::any& given) {
    if (auto* const* g = std::any_cast<TopSpeedPistEntryer*>(&given)) gate = *g;
    if (data) engine::Destroy(data->gameObject());
    data = nullptr;
    for (auto* old : engine::FindObjectsOfType<TopSpeedSceneData>()) engine::Destroy(old->gameObject());
    if (auto economy = EconomyData::Instance()) entryPrice = economy->driftMapTravelPrice;
    if (entryPriceText) entryPriceText->text = HVHelper::GetFormatWithDollar(entryPrice);
    // A copy: the track car must not write into the record the town keeps.
    if (gate && gate->rangeCarData) data = TopSpeedSceneData::Create(std::make_shared<CarData>(*gate->rangeCarData));
    isOpening = false;
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        canvasGroup->interactable = canvasGroup->blocksRaycasts = true;
    }
    Open();
}

void TopSpeedSelectPanel::Back() {
    if (!isOpening) Close();
}

void TopSpeedSelectPanel::Close() {
    BaseUIPanel::Close();
    if (EventManager::UIEvents.ToGame.IsSet()) EventManager::UIEvents.ToGame.Invoke();
}

void TopSpeedSelectPanel::SelectMap(int track) {
    if (isOpening || !CashManager::CheckCash(entryPrice)) return;
    // A carrier without a car would open an empty track.
    if (!data || !data->data) return;
    GameAnalyticsEventManager::OnTopPistUse();
    isOpening = true;
    CashManager::AddCash(-entryPrice, true);
    StartCoroutine(Opening(track));
}

engine::Coroutine TopSpeedSelectPanel::Opening(int track) {
    if (canvasGroup) {
        canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
        engine::UITweens::Fade(canvasGroup.get(), kOpeningAlpha, kFadeSeconds);
    }
    if (EventManager::GameSaver.IsSet()) {
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
        co_await engine::WaitWhile([] {
            GameSaver* s = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
            return !s || s->isSaving;
        });
    }
    co_await engine::WaitForSeconds(1.0f);
    if (EventManager::TimeEvents.OnGetAuctionTime.IsSet()) EventManager::TimeEvents.OnGetAuctionTime.Invoke();
    const HVScenes scene = track == 0 ? HVScenes::TopSpeed : HVScenes::TopSpeed2;
    if (auto* loader = SceneLoader::Instance()) loader->LoadScene(static_cast<int>(scene));
}

// --- the track managers ---

ICar* PistCarSpawner::Car() const {
    return MyCar ? MyCar->GetComponent<BaseCar>() : nullptr;
}

VQ::CarController* PistCarSpawner::Vehicle() const {
    return MyCar ? MyCar->GetComponentInChildren<VQ::CarController>() : nullptr;
}

engine::Coroutine PistCarSpawner::StartTrack() {
    sceneData = engine::FindObjectOfType<TopSpeedSceneData>();
    if (MyCar) engine::Destroy(MyCar.get());
    MyCar = nullptr;
    std::shared_ptr<CarData> record = sceneData ? sceneData->data : nullptr;
    if (!record) {
        // Opened without the gate (a direct start): a stand-in car, and the way back still works.
        engine::Debug::LogWarning("Track: no car came with the trip; driving the stand-in car");
        record = fallbackData;
    }
    PoolManager* pool = PoolManager::Instance ? PoolManager::Instance : engine::FindObjectOfType<PoolManager>();
    engine::Transform* start = myStartPos.get();
    if (record && pool && start) MyCar = pool->GetCar(record, start->position(), start->rotation(), nullptr);
    BaseCar* car = MyCar ? MyCar->GetComponent<BaseCar>() : nullptr;
    if (car) {
        MyData = record;
        if (auto* load = car->CarSaveLoadController()) load->Load();
    } else {
        engine::Debug::LogError("Track: the car could not be placed at the start");
    }
    if (sceneData) engine::Destroy(sceneData->gameObject());
    sceneData = nullptr;
    if (car && EventManager::UIEvents.OpenDriveCarPanel.IsSet())
        EventManager::UIEvents.OpenDriveCarPanel.Invoke(static_cast<ICar*>(car));
    co_await engine::WaitForSeconds(0.5f);
    car = MyCar ? MyCar->GetComponent<BaseCar>() : nullptr;
    if (car) {
        car->SetState(ICar::CarStateID::Idle);
        if (auto* seat = car->CarInteractionController()) seat->EnterCar();
        if (auto* damage = MyCar->GetComponentInChildren<VQ::VehicleDamageController>()) damage->SetIsTopPist(true);
        if (auto* vehicle = Vehicle()) vehicle->EngineCanConsumeFuel = false;
        if (!PlayerController) PlayerController = VQ::PlayerController::GetOrCreatePlayerController();
        if (PlayerController) PlayerController->SetIsPlayerInTopSpeed(true);
        seated_ = true;
    }
    co_await engine::WaitForSeconds(0.5f);
    if (auto* loader = SceneLoader::Instance()) loader->CloseLoadingPanel();
}

void TopSpeedPistManager::Update() {
    if (!MyData) return;
    VQ::CarController* vehicle = Vehicle();
    if (!vehicle) return;
    Tick(vehicle->CurrentSpeed() * 3.6f, engine::Time::deltaTime);
}

void TopSpeedPistManager::Tick(float kmh, float dt) {
    if (kmh <= kStandstill) {
        isReadyOneTo100 = true;
        nowTryingOneTo100 = false;
        nowOneTo100Time = 0;
    } else {
        if (isReadyOneTo100 && !nowTryingOneTo100) {
            nowTryingOneTo100 = true;
            nowOneTo100Time = 0;
            isReadyOneTo100 = false;
        }
        if (nowTryingOneTo100) {
            nowOneTo100Time += dt;
            if (kmh >= kTarget) {
                nowTryingOneTo100 = false;
                if (oneTo100Record == 0 || nowOneTo100Time < oneTo100Record) oneTo100Record = nowOneTo100Time;
                if (oneTo100Panel) oneTo100Panel->SetActive(true);
                if (oneTo100Text) oneTo100Text->text = OneTo100Text(nowOneTo100Time);
            }
        }
    }
    if (kmh >= kMinRecord && kmh > topSpeedRecord) {
        topSpeedRecord = kmh;
        if (topSpeedPanel) topSpeedPanel->SetActive(true);
        if (topSpeedRecordText) topSpeedRecordText->text = TopSpeedText(topSpeedRecord);
    }
}

void TopSpeedPistManager::OnDestroy() {
    if (!MyData) return;
    engine::PlayerPrefs::SetFloat(TopSpeedKey(*MyData), topSpeedRecord);
    engine::PlayerPrefs::SetFloat(OneTo100Key(*MyData), oneTo100Record);
}

std::string TopSpeedPistManager::OneTo100Text(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f/s", seconds);
    return buf;
}

std::string TopSpeedPistManager::TopSpeedText(float kmh) {
    return std::to_string(static_cast<long>(std::floor(kmh)));
}

std::string TopSpeedPistManager::TopSpeedKey(const CarData& car) {
    return car.GetName() + "_topSpeed";
}

std::string TopSpeedPistManager::OneTo100Key(const CarData& car) {
    return car.GetName() + "_oneTo100";
}
