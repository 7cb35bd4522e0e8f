#pragma once
// The shop's product list: ids, kinds, names and amounts. The list order is
// the product index everything else (widgets, sale badges) is matched by.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "online/store/StoreProvider.h"

struct PurchasingData {
    static constexpr const char* kPath = "Store/PurchasingData";

    struct Products {
        enum class Product : int {
            Money = 0,
            AdSubscription = 1,
            Car = 2,
            HVCoin = 3,
            Case = 4,
            JdmPack = 5,
            StarterPack = 6,
            CrestClubMembers = 7,
        };
        store::ProductType productType = store::ProductType::Consumable;
        Product product = Product::Money;
        std::string productName;  // Money and HVCoin: "{0}" stands for the currency's name
        std::string productId;    // a shop car: "HV_" and the car's in-app id
        int amount = 0;           // Money and HVCoin
        int hcPaymentValue = 0;   // Car: the premium price

        bool IsCar() const { return product == Product::Car; }
    };
    std::vector<Products> products;

    // The shipped list; an empty one (with a log line) when it cannot be read.
    static std::shared_ptr<PurchasingData> Load();
    // The first product with this store id, or -1.
    int IndexOf(const std::string& productId) const;
};
CARLOT_JSON(PurchasingData::Products, productType, product, productName, productId, amount, hcPaymentValue)
CARLOT_JSON(PurchasingData, products)

// The in-app car id of a shop-car product id: upper case (a dotted capital I
// from a Turkish upper-casing becomes I), without a leading "HV_".
std::string ShopCarId(const std::string& productId);
// "{0}" in the text replaced by `value` (every occurrence).
std::string FormatName(const std::string& text, const std::string& value);
