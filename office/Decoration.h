#pragma once
// Decoration of the office and the caravan: the items of a slot, the five
// slot kinds, the handlers that load and save an area's slots through the
// decoration record, the areas with their camera, the level templates with
// their own slots and points, the upgrade controllers that place a level,
// and the scene-wide manager the saver drives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/save/ISaveable.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "model/office/UserDecorationData.h"

class Office;
class OfficeSign;
class BaseDecorationLevelController;
class MarketFurniture;
class SignFurniture;
namespace engine {
class MeshRenderer;
}

enum class PriceType { HC = 0, Money = 1 };

// ---- items -------------------------------------------------------------------------------

struct BaseItem {
    float price = 0.0f;        // cash, when no ads unlock it
    int useByAreaLevel = 0;    // lowest area level (0-based) that may choose it
    int rewardAdCount = 0;     // ads that unlock it instead of cash; counted down in memory only
    std::string itemIcon;      // the item's name, shown and reported
    engine::Color iconColor = engine::Color::white();  // the swatch on its button
    bool unLock = false;
    virtual ~BaseItem() = default;
};
struct TextureItem : BaseItem {
    engine::MaterialPtr material;
};
struct ModelItem : BaseItem {
    engine::Ref<engine::GameObject> model;
};
// One fence object per office yard level.
struct FencesItem : BaseItem {
    std::vector<engine::Ref<engine::GameObject>> fences;
};
struct MarketItem : BaseItem {
    std::uint8_t dataIndex = 0;  // its id in the record and at the level's points
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Transform> itemCameraTransform;
    bool isUse = false;
};

struct MeshMaterialSlot {
    engine::Ref<engine::MeshRenderer> baseMeshRenderer;
    int materialIndex = 0;
    engine::MaterialPtr GetBaseRendererMaterial() const;
    void SetBaseRendererMaterial(engine::MaterialPtr material) const;
};

// ---- slots -------------------------------------------------------------------------------

class BaseFurniture : public engine::MonoBehaviour {
public:
    DecorationPartID partID = DecorationPartID::None;
    std::string furnitureLocalKey;
    engine::Ref<engine::Transform> furnitureCamTransform;
    int selectedIndex = 0;  // previewed
    int currentIndex = 0;   // in use
    engine::Ref<Office> baseOffice;
    std::vector<int> availableItems;

    virtual void SelectIndex(int k) = 0;
    virtual void Buy(int k) = 0;
    virtual void Back() = 0;
    virtual void SelectAvailableItem(int) {}
    virtual std::vector<int> GetAvailableItems() const { return {}; }
    virtual std::vector<std::shared_ptr<BaseItem>> GetMarketItems() const { return {}; }
    virtual int GetMarketItemLength() const { return 0; }
    virtual void InitFurniture(BaseDecorationLevelController*) {}
    virtual void LoadBaseFurniture(int current, const std::vector<int>& owned);
    virtual void LoadMarketFurniture(const std::vector<int>& placed, const std::vector<int>& owned);
    virtual bool IsMarket() const { return false; }
    void SendGameAnalyticEvent(const std::string& itemName) const;
    void NotifyDecorationMissionEvent() const;

protected:
    // Analytics and the mission event of a bought item.
    void AfterBuy(const BaseItem* item) const;
    // Marks the loaded choice and the owned items unlocked, and keeps the owned list.
    void MarkLoaded(int current, const std::vector<int>& owned);
    // An index the slot's items hold; a saved index past them (content
    // changed since) falls back to the first item.
    static int InRange(int k, size_t count) { return k >= 0 && k < (int)count ? k : 0; }
};

class TextureFurniture : public BaseFurniture {
public:
    std::vector<MeshMaterialSlot> baseRenderer;
    std::vector<std::shared_ptr<TextureItem>> textureMarketList;

    void SelectIndex(int k) override;
    void Buy(int k) override;
    void Back() override;
    void SelectAvailableItem(int k) override;
    std::vector<int> GetAvailableItems() const override { return availableItems; }
    std::vector<std::shared_ptr<BaseItem>> GetMarketItems() const override;
    int GetMarketItemLength() const override { return (int)textureMarketList.size(); }
    void LoadBaseFurniture(int current, const std::vector<int>& owned) override;
    void OnDestroy() override { textureMarketList.clear(); }

private:
    void Apply(int k);
};

// A slot whose items are objects shown one at a time: the previewed one
// while choosing, the one in use otherwise.
class ShownFurniture : public BaseFurniture {
public:
    void SelectIndex(int k) override;
    void Buy(int k) override;
    void Back() override;
    void SelectAvailableItem(int k) override;
    std::vector<int> GetAvailableItems() const override { return availableItems; }
    void LoadBaseFurniture(int current, const std::vector<int>& owned) override;

protected:
    virtual void Show(int k, bool on) = 0;
    virtual void HideAll() = 0;
};

class ModelFurniture : public ShownFurniture {
public:
    std::vector<std::shared_ptr<ModelItem>> marketList;

    std::vector<std::shared_ptr<BaseItem>> GetMarketItems() const override;
    void OnDestroy() override { marketList.clear(); }

protected:
    void Show(int k, bool on) override;
    void HideAll() override;
};

class FencesFurniture : public ShownFurniture {
public:
    std::vector<std::shared_ptr<FencesItem>> marketList;
    int officeAreaLevel = 0;

    void OnEnable() override;
    void OnDisable() override;
    std::vector<std::shared_ptr<BaseItem>> GetMarketItems() const override;
    void LoadBaseFurniture(int current, const std::vector<int>& owned) override;
    void OnOfficeUpgrade(int yardLevel);
    void OnDestroy() override { marketList.clear(); }

protected:
    void Show(int k, bool on) override;
    void HideAll() override;
};

class MarketFurniture : public BaseFurniture {
public:
    std::vector<std::shared_ptr<MarketItem>> itemList;
    std::vector<int> usedItems;  // data indexes placed

    void SelectIndex(int k) override;
    void Buy(int k) override;
    void Back() override;
    std::vector<int> GetAvailableItems() const override { return availableItems; }
    std::vector<std::shared_ptr<BaseItem>> GetMarketItems() const override;
    void InitFurniture(BaseDecorationLevelController* level) override;
    void LoadMarketFurniture(const std::vector<int>& placed, const std::vector<int>& owned) override;
    bool IsMarket() const override { return true; }
    const std::vector<int>& GetUsedItems() const { return usedItems; }
    void SetUse(int k);
    void SetMarketItemPoint(int dataIndex, engine::Transform* point);
    std::shared_ptr<MarketItem> Item(int k) const {
        return k >= 0 && k < (int)itemList.size() ? itemList[(size_t)k] : nullptr;
    }
};

class SignFurniture : public BaseFurniture {
public:
    void SelectIndex(int) override {}
    void Buy(int) override {}
    void Back() override {}
};

// ---- handlers ----------------------------------------------------------------------------

class SharedDecorationHandler : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<BaseFurniture>> sharedFurnitureList;
    engine::Ref<MarketFurniture> modelFurniture;

    void Load(SharedDecorationSaveDetail& s, BaseDecorationLevelController* level);
    void Save(SharedDecorationSaveDetail& s) const;
    std::vector<BaseFurniture*> GetSharedFurnitureList() const;
    MarketFurniture* ModelFurniture() const { return modelFurniture.get(); }
};

class UniqueDecorationHandler : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<BaseFurniture>> uniqueFurnitureList;

    void Load(DecorationSaveDetail& d);
    void Save(DecorationSaveDetail& d) const;
    std::vector<BaseFurniture*> GetUniqueFurnitureList() const;
};

// ---- areas -------------------------------------------------------------------------------

class DecorationArea : public engine::MonoBehaviour {
public:
    static constexpr float kTweenDuration = 0.6f;  // s of a camera glide

    bool isLock = false;
    engine::Ref<engine::Transform> mainCam;  // its object is active while the area is shown
    engine::Ref<engine::Transform> defaultCamTransform;
    engine::Ref<SharedDecorationHandler> sharedDecorationHandler;
    std::shared_ptr<BaseDecorationData> decorationData;
    engine::Ref<UniqueDecorationHandler> uniqueDecorationHandler;
    engine::Tween tween;
    float tweenDuration = kTweenDuration;

    virtual std::vector<BaseFurniture*> GetSharedFurnitureList() const;
    virtual std::vector<BaseFurniture*> GetUniqueFurnitureList() const;
    virtual void Save(BaseDecorationData&) {}
    virtual void SaveSharedDecorations(SharedDecorationSaveDetail&) {}
    virtual void Load(std::shared_ptr<BaseDecorationData>, BaseDecorationLevelController*) {}
    virtual void Enter();
    virtual void SelectFurniture(BaseFurniture* slot);
    virtual void SelectMarketItem(MarketFurniture* market, int k);
    virtual void Back();
    virtual void Exit();
    MarketFurniture* GetModelFurniture() const;
    void OnDisable() override;
    // Where the glide is heading (the last pose asked for).
    engine::Transform* target() const { return target_.get(); }

protected:
    void PlayTweenAnimation(engine::Transform* to);
    void LoadHandlers(std::shared_ptr<BaseDecorationData> record, BaseDecorationLevelController* level);
    void SaveHandlers(BaseDecorationData& record);

private:
    engine::Ref<engine::Transform> target_;
};

class OfficeLevelController;
class CaravanLevelController;

class OfficeDecorationArea : public DecorationArea {
public:
    engine::Ref<OfficeLevelController> levelController;
    void Save(BaseDecorationData& record) override { SaveHandlers(record); }
    void SaveSharedDecorations(SharedDecorationSaveDetail& s) override;
    void Load(std::shared_ptr<BaseDecorationData> record, BaseDecorationLevelController* level) override;
    SignFurniture* GetSignFurniture() const;
};

class CaravanDecorationArea : public DecorationArea {
public:
    engine::Ref<CaravanLevelController> levelController;
    void Save(BaseDecorationData& record) override { SaveHandlers(record); }
    void SaveSharedDecorations(SharedDecorationSaveDetail& s) override;
    void Load(std::shared_ptr<BaseDecorationData> record, BaseDecorationLevelController* level) override;
    std::vector<BaseFurniture*> GetInsideFurnitureList() const;
    std::vector<BaseFurniture*> GetOutsideFurnitureList() const;
};

// ---- level templates ---------------------------------------------------------------------

class BaseDecorationLevelController : public engine::MonoBehaviour {
public:
    engine::Ref<UniqueDecorationHandler> uniqueDecorationHandler;
    engine::Ref<DecorationArea> decorationArea;
    virtual void Initialize(DecorationArea* area) = 0;
    virtual void SetModelFurniture(MarketFurniture*) {}
};

struct MarketItemPointSection {
    int itemIndex = 0;  // a market item's data index
    engine::Ref<engine::Transform> pointTransform;
};

class OfficeLevelController : public BaseDecorationLevelController {
public:
    engine::Ref<engine::Transform> computerPointTransform, signPointTransform, trashPointTransform;
    std::vector<MarketItemPointSection> marketItemPointList;
    engine::Ref<OfficeSign> officeSign;
    engine::Ref<SignFurniture> signFurniture;
    engine::Ref<Office> baseOffice;
    engine::Ref<MarketFurniture> modelFurniture;

    OfficeLevelController() { marketItemPointList.reserve(20); }
    void OnEnable() override;
    void OnDestroy() override;
    void Initialize(DecorationArea* area) override;
    void SetModelFurniture(MarketFurniture* market) override;
    void SetMarketItemPoints();
    engine::Vector3 GetTrashbinPosition() const;
    engine::Transform* GetComputerPosition() const { return computerPointTransform.get(); }
};

class CaravanLevelController : public BaseDecorationLevelController {
public:
    engine::Vector3 controllerRotaion{0, 0, 0};  // degrees
    std::vector<engine::Ref<BaseFurniture>> inFurnitureList, outFurnitureList;
    void Initialize(DecorationArea* area) override { decorationArea = area; }
};

// ---- level definitions and upgrade controllers -------------------------------------------

struct LevelDefinitionData {
    std::string templatePath;             // the template's name
    // Builds the template under the given parent; its root carries the level controller.
    std::function<engine::GameObject*(engine::Transform*)> levelTemplate;
    std::string levelNameKey;
    engine::Color icon = engine::Color::white();
    PriceType priceType = PriceType::Money;
    int price = 0;
    std::string GetMarketValue() const;
};

struct DecorationLevelDefinitionDatas_SO {
    std::vector<LevelDefinitionData> levelDefinitionDatas;  // entry 0 the starting level
};

class BaseUpgradeController : public engine::MonoBehaviour {
public:
    std::shared_ptr<DecorationLevelDefinitionDatas_SO> baseUpgradeData;
    engine::Ref<DecorationArea> decorationArea;

    virtual void Save();
    virtual void Load() = 0;
    virtual int GetCurrentLevel() const;
    // False when nothing was upgraded (the last level, or no level placed).
    virtual bool UpgradeLevel();
    // An upgrade in two halves around its build time: the record takes the
    // next level at once, so the price paid is written with it in one save
    // step; the level on show is swapped by FinishUpgrade.
    bool BeginUpgrade();
    void FinishUpgrade();
    bool UpgradePending() const { return pending_; }
    virtual std::shared_ptr<DecorationLevelDefinitionDatas_SO> GetBaseUpgradeData() const { return baseUpgradeData; }
    virtual DecorationArea* GetDecorationArea() const { return decorationArea.get(); }
    virtual void ResetOldDecorationData();
    void SaveSharedDecorations();
    int LevelCount() const { return baseUpgradeData ? (int)baseUpgradeData->levelDefinitionDatas.size() : 0; }

protected:
    virtual std::shared_ptr<BaseDecorationData> Record() const = 0;
    virtual BaseDecorationLevelController* PlacedLevel() const = 0;
    // Replaces the level on show with definition `level`'s template.
    virtual void Place(int level) = 0;
    virtual const char* AreaName() const = 0;  // in the upgrade's analytics event
    virtual void AfterUpgrade() {}
    // Places `level` and loads the area's slots into it.
    void ShowLevel(int level);
    // Builds definition `level`'s template under this controller; null when it has none.
    engine::GameObject* PlaceTemplate(int level, const engine::Vector3& position, const engine::Quaternion& rotation);

private:
    bool pending_ = false;
};

class OfficeUpgradeController : public BaseUpgradeController {
public:
    engine::Ref<Office> baseOffice;
    engine::Ref<OfficeLevelController> levelController;
    std::shared_ptr<BaseDecorationData> officeDecorationData;

    void OnEnable() override;
    void OnDestroy() override;
    void Load() override;
    OfficeLevelController* LevelController() const { return levelController.get(); }

protected:
    std::shared_ptr<BaseDecorationData> Record() const override { return officeDecorationData; }
    BaseDecorationLevelController* PlacedLevel() const override;
    void Place(int level) override;
    const char* AreaName() const override { return "Office"; }
    void AfterUpgrade() override;
};

class CaravanUpgradeController : public BaseUpgradeController {
public:
    engine::Ref<CaravanLevelController> levelController;
    std::shared_ptr<BaseDecorationData> caravanDecorationData;

    void OnDestroy() override;
    void Load() override;

protected:
    std::shared_ptr<BaseDecorationData> Record() const override { return caravanDecorationData; }
    BaseDecorationLevelController* PlacedLevel() const override;
    void Place(int level) override;
    const char* AreaName() const override { return "Caravan"; }
};

// ---- the manager -------------------------------------------------------------------------

class DecorationManager : public engine::MonoBehaviour, public ISaveable {
public:
    std::vector<engine::Ref<BaseUpgradeController>> areas;  // the office first, then the caravan
    bool isWorkingData = false;

    void OnEnable() override;
    void OnDisable() override;
    std::string DataID() const override { return "Decoration"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool v) override { isWorkingData = v; }
    void StartDecaration();
    void EndDecaration();
};

// Asks for the rewarded ad that unlocks a decoration item; a paid-out ad
// raises EventManager::OnSuccessfulWatchingDecorationAd.
void ShowDecorationItemAd();
