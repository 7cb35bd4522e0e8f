#pragma once
// One product's widget in the shop: price, name, and the sale display (an old
// price struck through with the discount, a best-seller badge).
#include <string>

#include "core/remote/RemoteConfigRecords.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "online/store/StoreProvider.h"
#include "ui/store/PurchasingData.h"

class IAPProduct : public engine::MonoBehaviour {
public:
    static constexpr float kDiscountPriceLeft = 100.518f;

    engine::Ref<engine::Text> fakeProductPriceText;  // the old price
    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::Text> productPriceText;
    engine::Ref<engine::Text> productDescriptionText;
    engine::Ref<engine::Image> fakePriceImage;
    engine::Ref<engine::Image> bestSellerImage;
    bool isFakePrice = false;

    const store::StoreProduct* Product() const { return hasProduct_ ? &_product : nullptr; }

    // A store product (null when the store does not have it).
    void InitilalizeProduct(const store::StoreProduct* storeProduct, const std::string& name,
                            const HC_PurchasingSales::Item& saleItem);
    // A shop car for premium currency; a sale item other than 1 puts `carHcPrice` into the record.
    void InitilalizeCarProduct(PurchasingData::Products& product, const std::string& name,
                               const HC_PurchasingSales::Item& saleItem, int carHcPrice);

    // The store's price as the widget shows it: "4.99 USD".
    static std::string PriceText(const store::StoreProduct& p);
    // The old price of a sale: the price raised by `rate` percent, with two decimals.
    static std::string OldPrice(double price, int rate);
    static std::string OldCarPrice(int price, int rate);

private:
    void ShowOldPrice(bool on);
    void ShowSale(const HC_PurchasingSales::Item& saleItem, const std::string& oldPrice);

    store::StoreProduct _product;
    bool hasProduct_ = false;
};
