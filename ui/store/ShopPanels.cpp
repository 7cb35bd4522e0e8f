/*
 * Runs the shop's screens, which talk to the rest of the game through UI events and to the store
 * through Purchasing. The confirmation panel remembers the product index from a request event and
 * sends it back in a confirmed event. The section scroller turns section rectangles into scroll
 * positions, and uses the same positions both to jump to a section and to decide which tab to
 * highlight. The test sheet hooks its show and hide callbacks into the desktop store while
 * enabled, and passes the player's answer back to it.
 */
#include "ui/store/ShopPanels.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/HVFormat.h"
#include "base/hub/UIEvents.h"
#include "engine/core/Application.h"
#include "engine/ui/UITweens.h"
#include "ui/store/IAPProduct.h"
#include "ui/store/Purchasing.h"

// --- confirmation ---

void IAPPanel::Start() {
    if (confirmButton) confirmButton->onClick.Add(this, &IAPPanel::OnConfirmClicked);
    if (cancelButton) cancelButton->onClick.Add(this, &IAPPanel::HidePanel);
    if (confirmButton) confirmButton->interactable = false;
}

// Requests are heard only while this component is enabled, so it has to sit on an object that
// stays active when the panel's own object is switched off.
void IAPPanel::OnEnable() {
    EventManager::UIEvents.OnCarPurchaseConfirmationRequested.Add(this, &IAPPanel::CarPurchaseConfirmationRequested);
}

void IAPPanel::OnDisable() { EventManager::UIEvents.OnCarPurchaseConfirmationRequested.RemoveAll(this); }

void IAPPanel::CarPurchaseConfirmationRequested(int index, int price, std::string name) {
    _carIndex = index;
    if (titleText) titleText->text = name;
    if (priceText) priceText->text = HVHelper::GetFormatWithMoneyCount(price) + "hc";
    if (confirmButton) confirmButton->interactable = true;
    if (!purchasingConfirmPanel) return;
    // A fade-out still running would go on lowering the alpha and, on completion, deactivate the
    // panel that is being opened here.
    if (fade_.IsActive()) fade_.Kill();
    purchasingConfirmPanel->gameObject()->SetActive(true);
    purchasingConfirmPanel->alpha = 0.0f;
    purchasingConfirmPanel->blocksRaycasts = true;
    fade_ = engine::UITweens::Fade(purchasingConfirmPanel.get(), 1.0f, fadeDuration);
}

void IAPPanel::HidePanel() {
    _carIndex = -1;
    if (confirmButton) confirmButton->interactable = false;
    if (!purchasingConfirmPanel) return;
    if (fade_.IsActive()) fade_.Kill();
    // Clicks stop landing on the panel at once, while it is still visible; the object itself is
    // switched off only when the fade ends.
    purchasingConfirmPanel->blocksRaycasts = false;
    // The callback holds a reference to the group rather than to this component, and checks it
    // because the panel may be destroyed before the fade completes.
    engine::Ref<engine::CanvasGroup> group = purchasingConfirmPanel;
    fade_ = engine::UITweens::Fade(purchasingConfirmPanel.get(), 0.0f, fadeDuration).OnComplete([group] {
        if (group) group->gameObject()->SetActive(false);
    });
}

void IAPPanel::OnConfirmClicked() {
    // A second click while the panel fades out finds no waiting car.
    if (_carIndex < 0) return;
    // Must come before HidePanel, which resets the waiting index to -1.
    EventManager::UIEvents.OnCarPurchasingConfirmed.Invoke(_carIndex);
    HidePanel();
}

// --- the list ---

void IAPCarTierButton::SetSelected(bool selected) {
    if (selectedIconsParent) selectedIconsParent->SetActive(selected);
}

// Registered from Awake to OnDestroy, not per enable, so the handler stays in place while the list
// is hidden.
void IAPSectionScroller::Awake() {
    EventManager::UIEvents.OnScrollToSection.Add(this, &IAPSectionScroller::OnScrollToSection);
}

void IAPSectionScroller::Start() {
    // The tabs may have come after the first enable: colour them now.
    _currentSection = -1;
    // OnEnable may already have recorded section 0; without the reset above, UpdateButtons would
    // see no change and return before colouring.
    UpdateButtons(0);
    if (scrollRect)
        scrollRect->onValueChanged.Add(this, [this](engine::Vector2) {
            UpdateHighlightByScroll();
            UpdateHighlightByCarButtons();
        });
}

void IAPSectionScroller::OnDestroy() { EventManager::UIEvents.OnScrollToSection.RemoveAll(this); }

void IAPSectionScroller::OnEnable() { UpdateButtons(0); }

void IAPSectionScroller::OnDisable() {
    ScrollToSection(0, true);
    if (currentCarTierBttn) currentCarTierBttn->SetSelected(false);
    // Cleared after the scroll, which itself records section 0. With both indices at -1, the next
    // OnEnable colours the tabs afresh and no old car tier forces the choice.
    _currentSection = -1;
    _currentCarSection = -1;
}

// Worked example: content 2000, viewport 500 with pivot 1, section at -800, focus 0.45. The range
// is 1500 and d = 500 * (0.45 - 1) + 800 = 525, so the result is 1 - 525 / 1500 = 0.65. Content
// that fits in the viewport has no range and gives 1, which also avoids dividing by zero; the
// clamp keeps sections near either end within the list.
float IAPSectionScroller::NormalizedPosFor(float contentHeight, float viewportHeight, float viewportPivotY,
                                           float sectionY, float focus) {
    const float range = contentHeight - viewportHeight;
    if (range <= 0.0f) return 1.0f;
    const float d = viewportHeight * (focus - viewportPivotY) - sectionY;
    return 1.0f - std::clamp(d, 0.0f, range) / range;
}

// Aims at the section's centre whatever its pivot: a section at y -800, 200 high with pivot 1, has
// its centre at -900. Missing parts give 1, the top of the list.
float IAPSectionScroller::PosFor(const engine::RectTransform* section, float focus) const {
    if (!scrollRect || !scrollRect->content || !section) return 1.0f;
    const engine::RectTransform* content = scrollRect->content.get();
    const engine::RectTransform* viewport =
        scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->gameObject()->GetComponent<engine::RectTransform>();
    const float viewH = viewport ? viewport->sizeDelta.y : 0.0f;
    const float pivotY = viewport ? viewport->pivot.y : 0.5f;
    // Sections hang from the content's top edge: their centre's height below it.
    const float centre = section->anchoredPosition.y + section->sizeDelta.y * (0.5f - section->pivot.y);
    return NormalizedPosFor(content->sizeDelta.y, viewH, pivotY, centre, focus);
}

float IAPSectionScroller::CalcNormalizedPosForBaseSections(int index, bool isCarSection) const {
    if (isCarSection && index == 0) return 1.0f;
    if (index < 0 || index >= int(sections.size())) return 1.0f;
    return PosFor(sections[index].get(), kBaseFocus);
}

float IAPSectionScroller::CalcNormalizedPosForCarSections(int index) const {
    if (index < 0 || index >= int(carSections.size())) return 1.0f;
    return PosFor(carSections[index].get(), kCarFocus);
}

float IAPSectionScroller::Current() const { return scrollRect ? scrollRect->verticalNormalizedPosition() : 1.0f; }

void IAPSectionScroller::ScrollToSection(int index, bool instant) {
    if (index < 0 || index >= int(sections.size()) || !scrollRect) return;
    // Section 0 goes to the very top, not to the position that would bring its centre to the focus
    // line.
    const float target = index == 0 ? 1.0f : CalcNormalizedPosForBaseSections(index, false);
    // Also needed for an instant jump, since a running tween would overwrite the new position on
    // its next step.
    if (_scrollTween.IsActive()) _scrollTween.Kill();
    if (instant) {
        scrollRect->SetVerticalNormalizedPosition(target);
        UpdateButtons(index);
        return;
    }
    // The tabs are not set on this path; the scroll listener added in Start recolours them as the
    // position changes.
    engine::ScrollRect* s = scrollRect.get();
    _scrollTween = engine::Tweens::To<float>([s] { return s->verticalNormalizedPosition(); },
                                             [s](float y) { s->SetVerticalNormalizedPosition(y); }, target,
                                             scrollDuration, s)
                       .SetEase(scrollEase);
}

void IAPSectionScroller::ScrollToCarSection(int index) {
    if (index < 0 || index >= int(carSections.size()) || !scrollRect) return;
    if (_scrollTween.IsActive()) _scrollTween.Kill();
    engine::ScrollRect* s = scrollRect.get();
    _scrollTween = engine::Tweens::To<float>([s] { return s->verticalNormalizedPosition(); },
                                             [s](float y) { s->SetVerticalNormalizedPosition(y); },
                                             CalcNormalizedPosForCarSections(index), scrollDuration, s)
                       .SetEase(scrollEase);
}

void IAPSectionScroller::UpdateButtons(int selected) {
    // While a car tier is highlighted, tab 0 stays selected whichever section the caller found
    // nearest.
    if (_currentCarSection >= 0) selected = 0;
    if (selected == _currentSection) return;
    _currentSection = selected;
    // The index is already stored at this point, so a section without a tab leaves the colours as
    // they were.
    if (_currentSection < 0 || _currentSection >= int(buttonImages.size())) return;
    for (size_t i = 0; i < buttonImages.size(); ++i)
        if (buttonImages[i]) buttonImages[i]->color = int(i) == _currentSection ? selectedColor : unselectedColor;
}

// Picks the section whose own scroll position is nearest to the current one: with positions 1.0,
// 0.65 and 0.2 and the list at 0.5, the distances are 0.5, 0.15 and 0.3, so section 1 wins. On a
// tie the lower index is kept.
void IAPSectionScroller::UpdateHighlightByScroll() {
    if (sections.empty()) return;
    const float now = Current();
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < int(sections.size()); ++i) {
        const float d = std::fabs(CalcNormalizedPosForBaseSections(i, false) - now);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    UpdateButtons(best);
}

void IAPSectionScroller::UpdateHighlightByCarButtons() {
    // Position 1 is the top, so at 0.4 or lower the tier highlight is dropped, and UpdateButtons
    // may again select tabs other than 0.
    if (Current() <= kCarHighlightFrom) {
        if (currentCarTierBttn) currentCarTierBttn->SetSelected(false);
        _currentCarSection = -1;
        return;
    }
    if (carSections.empty()) return;
    const float now = Current();
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < int(carSections.size()); ++i) {
        const float d = std::fabs(CalcNormalizedPosForCarSections(i) - now);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best == _currentCarSection) return;
    if (currentCarTierBttn) currentCarTierBttn->SetSelected(false);
    _currentCarSection = best;
    // A tier without a button leaves an empty reference, so the old button is unlit and none is
    // lit in its place.
    currentCarTierBttn = best < int(carTierButtons.size()) ? carTierButtons[best] : engine::Ref<IAPCarTierButton>();
    if (currentCarTierBttn) currentCarTierBttn->SetSelected(true);
}

void IAPSectionScroller::OnScrollToSection(int index) {
    if (index >= 0 && index < int(sections.size())) ScrollToSection(index, false);
}

// --- offers and links ---

void RemoveAdPopupPanel::Initialize() {
    const store::StoreProduct* p = removeAdProduct ? removeAdProduct->Product() : nullptr;
    if (!p || !fakePriceTxt) return;
    // The cut comes before the doubling: 4.99 becomes 4 and shows as 8, not 9.
    fakePriceTxt->text = std::to_string((long long)std::trunc(p->localizedPrice) * 2) + " " + p->isoCurrencyCode;
}

void StoreRouter::OpenStorePage() { engine::Application::OpenURL(kStorePage); }

void LinkOpener::OpenPrivacyPolicy() { engine::Application::OpenURL(privacyPolicyLink); }

void LinkOpener::OpenTermsOfUse() { engine::Application::OpenURL(termsOfUseLink); }

// --- the test store's sheet ---

void TestPurchaseSheet::OnEnable() {
    if (DesktopStoreProvider* store = Purchasing::Desktop()) {
        engine::Ref<TestPurchaseSheet> self(this);
        // The callbacks live in the store, which can outlast this sheet, so they go through a
        // reference that is checked on each call.
        store->sheet = this;
        store->onAsking = [self](const std::string& id) {
            if (self) self->Show(id);
        };
        store->onAnswered = [self] {
            if (self) self->Hide();
        };
    }
}

void TestPurchaseSheet::OnDisable() {
    // The next scene's sheet may have taken the store already.
    if (DesktopStoreProvider* store = Purchasing::Desktop(); store && store->sheet == this) {
        store->sheet = nullptr;
        store->onAsking = nullptr;
        store->onAnswered = nullptr;
    }
}

// The name falls back to the raw product id, and the price to an empty text when the store does
// not know the product.
void TestPurchaseSheet::Show(const std::string& productId) {
    const store::StoreProduct* p = Purchasing::Store().Product(productId);
    // The shop's name of the product where a store component knows it.
    std::string name = productId;
    for (Purchasing* shop : engine::FindObjectsOfType<Purchasing>())
        if (shop->currentPurchasingData)
            if (const int i = shop->currentPurchasingData->IndexOf(productId); i >= 0)
                name = shop->DisplayName(i);
    if (productText) productText->text = name;
    if (priceText) priceText->text = p ? IAPProduct::PriceText(*p) : std::string();
    if (root) root->SetActive(true);
}

void TestPurchaseSheet::Hide() {
    if (root) root->SetActive(false);
}

void TestPurchaseSheet::Answer(int outcome) {
    // The button number is cast straight to the store's outcome, so the two orders must match;
    // numbers outside 0 to 4 are pulled to the nearest end, 7 becoming 4.
    if (DesktopStoreProvider* store = Purchasing::Desktop()) store->Answer(store::StoreOutcome(std::clamp(outcome, 0, 4)));
    Hide();
}
