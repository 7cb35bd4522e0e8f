/*
 * Fills one shop widget with a product's price and name and, for a sale, a higher old price beside
 * the real one. Both Initilalize methods first hide the old price and write the plain texts, then
 * stop early when the sale item's id is 1. Otherwise they compute the old price and pass it to
 * ShowSale, which chooses between the discounted and the centred layout. Store prices are worked
 * out in whole cents and car prices in whole units of premium currency.
 */
#include "ui/store/IAPProduct.h"

#include <cmath>
#include <cstdio>

#include "base/helpers/HVFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace {

// Moves the rectangle's left edge to `left`, its right edge kept.
void SetLeft(engine::RectTransform* r, float left) {
    if (!r) return;
    // The right edge is found from the pivot before the width changes. With x 0, width 200 and
    // pivot 0.5 it is 100; moving the left edge to 20 gives width 80 and x 20 + 80 x 0.5 = 60, so
    // the right edge is still 100.
    const float right = r->anchoredPosition.x + r->sizeDelta.x * (1.0f - r->pivot.x);
    r->sizeDelta.x = right - left;
    r->anchoredPosition.x = left + r->sizeDelta.x * r->pivot.x;
}

}  // namespace

std::string IAPProduct::PriceText(const store::StoreProduct& p) {
    return p.localizedPriceString + " " + p.isoCurrencyCode;
}

std::string IAPProduct::OldPrice(double price, int rate) {
    // In cents, so that 4.99 raised by 30 % is 6.49 (6.487 rounded), not a binary near miss.
    const long long cents = std::llround(price * 100.0);
    // For 4.99 and 30 this is 499 x 130 = 64870, which the next line rounds to 649 cents.
    const long long raised = cents * (100 + rate);  // in 1/10000
    // Integer division truncates towards zero, so half a cent is added away from zero first, with
    // the sign of the value.
    const long long rounded = (raised >= 0 ? raised + 50 : raised - 50) / 100;
    char text[48];
    // The sign is printed on its own, as the whole part of an amount such as -0.50 is 0 and would
    // lose it.
    std::snprintf(text, sizeof text, "%s%lld.%02lld", rounded < 0 ? "-" : "", std::llabs(rounded) / 100,
                  std::llabs(rounded) % 100);
    return text;
}

// Widened to long long before multiplying so the product cannot overflow an int. The division
// drops the fraction: 250 raised by 15 % is 250 + 37 = "287.00".
std::string IAPProduct::OldCarPrice(int price, int rate) {
    const long long old = (long long)price + (long long)price * rate / 100;
    return std::to_string(old) + ".00";
}

void IAPProduct::ShowOldPrice(bool on) {
    if (fakePriceImage) fakePriceImage->gameObject()->SetActive(on);
    if (fakeProductPriceText) fakeProductPriceText->gameObject()->SetActive(on);
}

void IAPProduct::ShowSale(const HC_PurchasingSales::Item& saleItem, const std::string& oldPrice) {
    auto* priceRect = productPriceText ? productPriceText->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // The sale layout needs both old-price widgets; without them the price takes the plain centred
    // layout.
    if (saleItem.isDiscounted == 1 && fakePriceImage && fakeProductPriceText) {
        fakeProductPriceText->text = oldPrice;
        ShowOldPrice(true);
        SetLeft(priceRect, kDiscountPriceLeft);
        if (productPriceText) productPriceText->alignment = engine::TextAnchor::MiddleLeft;
        if (discountText) discountText->text = "%" + std::to_string(saleItem.discountRate);
    } else {
        // Puts back the full width and centring, in case the widget showed a discount before.
        // Hiding the old price is left to the callers, which do it first.
        SetLeft(priceRect, 0.0f);
        if (productPriceText) productPriceText->alignment = engine::TextAnchor::MiddleCenter;
    }
}

void IAPProduct::InitilalizeProduct(const store::StoreProduct* storeProduct, const std::string& name,
                                    const HC_PurchasingSales::Item& saleItem) {
    // The button can be pressed only when the store has the product and offers it for sale.
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->interactable = storeProduct && storeProduct->availableToPurchase;
    hasProduct_ = storeProduct != nullptr;
    // A copy is kept, so Product() does not depend on the caller's object.
    if (storeProduct) _product = *storeProduct;
    ShowOldPrice(false);
    if (productPriceText) productPriceText->text = storeProduct ? PriceText(*storeProduct) : "-";
    if (productDescriptionText) productDescriptionText->text = name;
    // No sale is shown without a store product, as there is no price to raise.
    if (saleItem.id == 1 || !storeProduct) return;
    ShowSale(saleItem, OldPrice(storeProduct->localizedPrice, saleItem.discountRate));
    if (saleItem.isBestSeller == 1 && bestSellerImage) bestSellerImage->gameObject()->SetActive(true);
}

// The product is changed in place: the value left in hcPaymentValue is the one Purchasing later
// checks and takes when the car is bought.
void IAPProduct::InitilalizeCarProduct(PurchasingData::Products& product, const std::string& name,
                                       const HC_PurchasingSales::Item& saleItem, int carHcPrice) {
    ShowOldPrice(false);
    if (productPriceText) productPriceText->text = HVHelper::GetFormatWithMoneyCount(product.hcPaymentValue) + "hc";
    if (productDescriptionText) productDescriptionText->text = name;
    if (saleItem.id == 1) return;
    product.hcPaymentValue = carHcPrice;
    ShowSale(saleItem, OldCarPrice(product.hcPaymentValue, saleItem.discountRate));
}
