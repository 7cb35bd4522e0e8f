/*
 * Loads the shop's product list, and holds the stateless helpers that find a product by store id,
 * turn a product id into a car id and fill in name patterns.
 */
#include "ui/store/PurchasingData.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

std::shared_ptr<PurchasingData> PurchasingData::Load() {
    if (auto loaded = engine::Resources::Load<PurchasingData>(kPath)) return loaded;
    engine::Debug::LogError(std::string("The shop's product list ") + kPath + " could not be read; the shop is empty");
    return std::make_shared<PurchasingData>();
}

int PurchasingData::IndexOf(const std::string& productId) const {
    for (size_t i = 0; i < products.size(); ++i)
        if (products[i].productId == productId) return int(i);
    return -1;
}

std::string ShopCarId(const std::string& productId) {
    std::string out;
    for (size_t i = 0; i < productId.size(); ++i) {
        // U+0130 and U+0131 (the Turkish dotted capital and dotless small i) read as I.
        if (productId.compare(i, 2, "\xC4\xB0") == 0 || productId.compare(i, 2, "\xC4\xB1") == 0) {
            out += 'I';
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(productId[i]);
        out += c < 0x80 ? char(std::toupper(c)) : char(c);
    }
    // Cut after the upper-casing, so "hv_car_x" also gives "CAR_X"; an id without the prefix keeps
    // its full length.
    if (out.rfind("HV_", 0) == 0) out.erase(0, 3);
    return out;
}

std::string FormatName(const std::string& text, const std::string& value) {
    std::string out = text;
    // The search resumes behind the inserted text, so a value that itself contains "{0}" is not
    // expanded again and cannot keep the loop running.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}
