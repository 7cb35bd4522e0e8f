/*
 * Declares the pages through which a player picks items for the furniture slots of the office and
 * the caravan, buys them, and upgrades the building itself. BaseDecorationPanel is the outer
 * screen: it keeps the chosen area and page and refers to the upgrade page and both decoration
 * pages. The two decoration pages share the choosing and buying code of DecorationPageBase, which
 * reaches its area and level through virtual calls answered by the derived page. Each page takes
 * its area, level or controller through Initialize, so that call has to come before the shared
 * code can act on an area.
 */
#pragma once
// The decoration panel: page 0 chooses the office or the caravan, page 1 its
// upgrade or its decoration, page 2 the upgrade page or the area's
// decoration page with its slot lists, item buttons and purchase controls.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "office/Decoration.h"
#include "ui/panels/BaseUIPanel.h"

// A declaration is enough for types held only through engine::Ref. The area types need
// office/Decoration.h in full, because Area() turns a derived area pointer into a DecorationArea*,
// and the compiler must know the inheritance for that.
class OfficeInsideArea;
class SignPanel;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class DecorationItemButton : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> itemIconImage;
    engine::Ref<engine::GameObject> lockIconImage, adBadge;
    engine::Ref<engine::Text> itemPriceTxt;
    engine::Ref<engine::Button> itemButton;
    // Shared ownership: the item stays alive as long as this button refers to it, even if the list
    // it came from is replaced.
    std::shared_ptr<BaseItem> currentMarketItem;

    void OnEnable() override;
    void Initialize(std::shared_ptr<BaseItem> item, int areaLevel);
    void BuyItem();
};

class DecorationDropdownItemButton : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> itemNameText;
    void Initialize(const std::string& key);
};

class DecorationDropdownButton : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> dropdownPanel;
    std::vector<engine::Ref<DecorationDropdownItemButton>> buttonPool;  // made once; never grows
    // Plain pointers that neither own the furniture nor keep it alive, so the list has to be set
    // again when the furniture objects are replaced.
    std::vector<BaseFurniture*> furnitureList;
    bool isOpen = false;

    void SetFurnitureList(std::vector<BaseFurniture*> list);
    void Refresh();
    void ToggleDropdown();
    void DisableDropdownPanel();
    // Clears the flag and nothing else, so a button hidden while open comes back counted as
    // closed. The active state of dropdownPanel is not touched here.
    void OnDisable() override { isOpen = false; }
};

// What both decoration pages share: the item buttons, the purchase controls
// and the rules of choosing, buying and unlocking an item.
class DecorationPageBase : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<DecorationItemButton>> decorationItemButtons;
    engine::Ref<engine::GameObject> itemListPanel;
    engine::Ref<engine::Button> buyDecorationButton, rewardMarketDecorationButton;
    engine::Ref<engine::Text> buyButtonPriceTxt;
    // The current selection. BuyCurrentItem and the ad callback take no arguments, so the slot and
    // item they act on must be stored here before either runs.
    engine::Ref<BaseFurniture> currentFurniture;
    std::shared_ptr<BaseItem> currentMarketItem;
    int currentItemIndex = 0;

    void Awake() override;
    void OnDestroy() override;
    // Binds the buy and watch-ad controls once they are set.
    void BindControls();
    void SelectMarketItem(int k);
    // False (with the reason shown) when the item was not bought.
    bool BuyCurrentItem();
    // Only asks for the ad. What follows a watched ad is a separate call,
    // OnSuccessfulWatchingDecorationAd, so the selection has to survive until then.
    void WatchAdForItem() { ShowDecorationItemAd(); }
    void OnSuccessfulWatchingDecorationAd();

protected:
    // Pure virtual because the base keeps no area or level of its own. It asks the derived page,
    // so a new Initialize on that page takes effect without anything to update here.
    virtual int AreaLevel() const = 0;
    virtual DecorationArea* Area() const = 0;
    // The office's market slot adds its use control.
    virtual void AfterBought() {}
    // Empty by default, like AfterBought: the office page overrides both hooks, while the caravan
    // page has no use or sign controls and keeps them as they are.
    virtual void AfterSelected(BaseFurniture*, const std::shared_ptr<BaseItem>&) {}
    void FillItemButtons();
    void HidePurchaseControls();
    void ChooseSlot(BaseFurniture* slot);
};

class OfficeDecorationPanel : public DecorationPageBase {
public:
    static constexpr const char* UseDecorationKey = "use_item";
    static constexpr const char* UnuseDecorationKey = "do_not_use_item";

    engine::Ref<DecorationDropdownButton> uniqueDropdownButton, sharedDropdownButton;
    engine::Ref<engine::Button> useMarketDecorationButton;
    engine::Ref<engine::Text> useDecorationTxt;
    engine::Ref<SignPanel> signPanel;
    engine::Ref<OfficeDecorationArea> decorationArea;
    engine::Ref<SignFurniture> signFurniture;
    engine::Ref<MarketFurniture> marketFurniture;
    std::vector<BaseFurniture*> sharedFurnitureList, uniqueFurnitureList;
    int officeLevel = 0;
    std::string useText, unuseText;

    void Initialize(OfficeDecorationArea* area, int level);
    void OnSharedDropdownValueChanged(int i);
    void OnUniqueDropdownValueChanged(int i);
    void OnSharedButtonClicked();
    void OnUniqueButtonClicked();
    void SelectMarketChoice();
    void SelectSignChoice();
    void ToggleUse();
    // The shared base has no OnDisable, so there is nothing to forward to. Awake and OnDestroy
    // differ: an override added here would replace the shared one and would have to call it.
    void OnDisable() override;

protected:
    int AreaLevel() const override { return officeLevel; }
    DecorationArea* Area() const override { return decorationArea.get(); }
    void AfterBought() override;
    void AfterSelected(BaseFurniture* slot, const std::shared_ptr<BaseItem>& item) override;

private:
    void CloseLists();
    void LabelUse();
};

class CaravanDecorationPanel : public DecorationPageBase {
public:
    engine::Ref<DecorationDropdownButton> outsideDropdownButton, insideDropdownButton;
    engine::Ref<CaravanDecorationArea> decorationArea;
    std::vector<BaseFurniture*> insideFurnitureList, outsideFurnitureList;
    int caravanLevel = 0;

    void Initialize(CaravanDecorationArea* area, int level);
    void OnInsideDropdownValueChanged(int i);
    void OnOutsideDropdownValueChanged(int i);
    void OnInsideButtonClicked();
    void OnOutsideButtonClicked();
    void OnDisable() override;

protected:
    int AreaLevel() const override { return caravanLevel; }
    DecorationArea* Area() const override { return decorationArea.get(); }
};

class DecorationUpgradeButton : public engine::MonoBehaviour {
public:
    int levelIndex = 0;
    engine::Ref<engine::Button> mainButton;
    engine::Ref<engine::Image> iconImage, topImage;
    engine::Ref<engine::Text> levelText, priceText;
    std::vector<engine::Color> topIconColors;
    engine::Ref<engine::GameObject> tickIcon, lockIcon;
    int levelPrice = 0;
    PriceType priceType = PriceType::Money;

    void Initialize(const LevelDefinitionData& def, int currentLevel);
};

class DecorationUpgradePanel : public engine::MonoBehaviour {
public:
    static constexpr const char* OFFICE_UPGRADE_WARNING = "office_upgrade_cars_inside_warning";
    static constexpr float kWaitSeconds = 5.0f;  // game time behind the overlay

    engine::Ref<engine::CanvasGroup> upgradePanel;  // the overlay while an upgrade runs
    engine::Ref<engine::GameObject> upgradeVerifyPanel;
    engine::Ref<engine::Button> closeVerifyPanelButton, confirmVerifyPanelButton;
    std::vector<engine::Ref<DecorationUpgradeButton>> upgradeButtons;
    std::shared_ptr<DecorationLevelDefinitionDatas_SO> baseUpgradeData;
    engine::Ref<BaseUpgradeController> baseUpgradeController;
    PriceType priceType = PriceType::Money;
    engine::Ref<OfficeInsideArea> officeInsideArea;
    int officeUpgradePrice = 0;
    bool upgrading = false;  // paid and waiting for the swap

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Binds the dialog's two buttons once they are set.
    void BindControls();
    void Initialize(BaseUpgradeController* controller);
    void SelectUpgradeItem(int buttonIndex);
    // False when refused (nothing paid).
    bool UpgradeOffice();

private:
    // The controller is taken by value, so the coroutine holds its own reference across the wait.
    // Initialize may give the panel another controller meanwhile without changing which one this
    // upgrade works on.
    engine::Coroutine UpgradeRoutine(engine::Ref<BaseUpgradeController> controller);
};

class BaseDecorationPanel : public BaseUIPanel {
public:
    std::vector<engine::Ref<BaseUpgradeController>> upgradeControllers;  // 0 the office, 1 the caravan
    engine::Ref<engine::Button> officeDecorationButton, caravanDecorationButton, upgradeButton, decorationButton,
        backButton;
    std::vector<engine::Ref<engine::GameObject>> allPanels;
    engine::Ref<DecorationUpgradePanel> upgradePanel;
    engine::Ref<OfficeDecorationPanel> officeDecorationPanel;
    engine::Ref<CaravanDecorationPanel> caravanDecorationPanel;
    engine::Ref<DecorationArea> currentDecorationArea;
    engine::Ref<BaseUpgradeController> currentController;
    engine::Ref<DecorationManager> decorationManager;
    int selectIndex = 0;
    int selectAreaIndex = 0;

    // A std::any gives its value back only as the exact type stored: an int put in cannot be read
    // out as a long. Callers must therefore pass the very type this reads.
    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;
    void OnDisable() override;
    void SelectArea(int i);
    void OpenUpgradePanel();
    void OpenDecorationPanel();
    void Next();

private:
    void ShowPage(int i, bool on);
    void Bind();
    void Unbind();
};
