#pragma once
// The shop's screens around the store: the premium-currency car confirmation,
// the section list with its tabs, the remove-ads offer, the store and legal
// links, the test store's purchase sheet and the showroom's shop-car record.
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

class IAPProduct;

// Asks before a shop car is bought with premium currency.
class IAPPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::CanvasGroup> purchasingConfirmPanel;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;
    float fadeDuration = 0.2f;

    int carIndex() const { return _carIndex; }

    // Wires the buttons (the scene sets them after the component is added).
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void CarPurchaseConfirmationRequested(int index, int price, std::string name);
    void HidePanel();
    void OnConfirmClicked();

private:
    int _carIndex = -1;
    engine::Tween fade_;
};

// A car-tier tab of the shop list.
class IAPCarTierButton : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> selectedIconsParent;
    void SetSelected(bool selected);
};

// The shop's long list: jumps to a section on request and highlights the
// section (and car tier) in view.
class IAPSectionScroller : public engine::MonoBehaviour {
public:
    static constexpr float kBaseFocus = 0.45f, kCarFocus = 0.38f, kCarHighlightFrom = 0.4f;

    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<engine::RectTransform>> sections;
    std::vector<engine::Ref<engine::RectTransform>> carSections;
    std::vector<engine::Ref<engine::Image>> buttonImages;
    std::vector<engine::Ref<IAPCarTierButton>> carTierButtons;
    engine::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color unselectedColor{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    float scrollDuration = 0.5f;
    engine::Ease scrollEase = engine::Ease::InElastic;
    engine::Ref<IAPCarTierButton> currentCarTierBttn;

    int currentSection() const { return _currentSection; }
    int currentCarSection() const { return _currentCarSection; }

    void Awake() override;
    // Follows the list's scroll position (the scene sets the list after the component is added).
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void ScrollToSection(int index, bool instant);
    void ScrollToSectionForButtons(int index) { ScrollToSection(index, false); }
    void ScrollToCarSection(int index);
    float CalcNormalizedPosForBaseSections(int index, bool isCarSection) const;
    float CalcNormalizedPosForCarSections(int index) const;
    void UpdateButtons(int selected);
    void UpdateHighlightByScroll();
    void UpdateHighlightByCarButtons();
    void OnScrollToSection(int index);

    // The list position (1 top, 0 bottom) that brings a point `sectionY` below
    // the content's top (negative downwards) to `focus` of the viewport.
    static float NormalizedPosFor(float contentHeight, float viewportHeight, float viewportPivotY, float sectionY,
                                  float focus);

private:
    float PosFor(const engine::RectTransform* section, float focus) const;
    float Current() const;
    int _currentSection = -1;
    int _currentCarSection = -1;
    engine::Tween _scrollTween;
};

// The remove-ads offer: the old price is the store price cut to a whole
// number and doubled.
class RemoveAdPopupPanel : public engine::MonoBehaviour {
public:
    engine::Ref<IAPProduct> removeAdProduct;
    engine::Ref<engine::Text> fakePriceTxt;
    void Start() override { Initialize(); }
    void Initialize();
};

class StoreRouter : public engine::MonoBehaviour {
public:
    static constexpr const char* kStorePage = "https://carlot.example.org/store";
    std::string iosStoreLink, androidStoreLink;
    void OpenStorePage();
};

class LinkOpener : public engine::MonoBehaviour {
public:
    std::string privacyPolicyLink = "https://carlot.example.org/privacy";
    std::string termsOfUseLink = "https://carlot.example.org/terms";
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
};

// A display car of the luxury showroom sold as a shop car.
struct LuxuryIAPFakeCar {
    int carPurchaseID = -1;  // the product index passed to Purchasing::BuyCar
    engine::Ref<engine::GameObject> carModel;
};

// The desktop test store's purchase sheet: says plainly that nothing is
// charged and takes the player's answer.
class TestPurchaseSheet : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> productText;
    engine::Ref<engine::Text> priceText;

    void OnEnable() override;
    void OnDisable() override;
    // Buttons: 0 confirm, 1 cancel, 2 decline, 3 pending, 4 already owned.
    void Answer(int outcome);
    void Show(const std::string& productId);
    void Hide();
};
