#pragma once
// The showroom's list of luxury cars: each entry names a catalogue car, says
// whether it is sold for premium currency only and lists the stickers the
// player may lay on its body. Loaded once from "LuxuryCars/LuxuryCarsSO".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Maths.h"

class CarData;
class CarsData;
class LuxuryStickers;
namespace engine {
class Texture;
struct Sprite;
}  // namespace engine

struct LuxuryCarStickerData {
    int stickerPrice = 0;  // premium currency
    std::shared_ptr<engine::Texture> stickerTexture;
    std::shared_ptr<engine::Sprite> stickerSprite;
};

struct LuxuryCarData {
    std::shared_ptr<CarData> carData;
    std::uint8_t dataIndex = 0;
    bool isIAPCar = false;
    int iapCarHcPrice = 0;
    std::vector<LuxuryCarStickerData> stickerDataList;
    LuxuryCarData() { stickerDataList.reserve(6); }
};

// How an entry is written in the asset: the catalogue car by name and each
// sticker as a price and a two-colour stripe pattern (hex codes).
struct LuxuryStickerRecord {
    int stickerPrice = 0;
    std::string baseHex = "FFFFFF", stripeHex = "000000";
    int stripes = 3;
};
CARLOT_JSON(LuxuryStickerRecord, stickerPrice, baseHex, stripeHex, stripes)

struct LuxuryCarRecord {
    std::string car;
    bool isIAPCar = false;
    int iapCarHcPrice = 0;
    std::vector<LuxuryStickerRecord> stickers;
};
CARLOT_JSON(LuxuryCarRecord, car, isIAPCar, iapCarHcPrice, stickers)

class LuxuryCarsSO {
public:
    static constexpr const char* kPath = "LuxuryCars/LuxuryCarsSO";
    static constexpr int kStickerTexels = 64;

    std::vector<LuxuryCarRecord> luxuryCars;  // as read
    std::vector<LuxuryCarData> luxuryCarDataList;

    // The loaded list (the resource cache keeps it while anyone holds it);
    // none (logged) when the path holds no asset. The entries are matched against `catalogue` by name on
    // the first call that has one; a name the catalogue lacks is dropped.
    static std::shared_ptr<LuxuryCarsSO> Instance(const CarsData* catalogue = nullptr);
    // Fills the entries from the records (each dataIndex its position).
    void Resolve(const CarsData& catalogue);
    // The sticker textures by entry and sticker, for the cars' paint system.
    std::shared_ptr<LuxuryStickers> Stickers() const;
    // A uniformly drawn entry; none for an empty list.
    const LuxuryCarData* GetRandomCarForLuxury() const;
    static std::shared_ptr<engine::Texture> StripeTexture(const LuxuryStickerRecord& r);

private:
    bool resolved_ = false;
    mutable std::shared_ptr<LuxuryStickers> stickers_;
};
CARLOT_JSON(LuxuryCarsSO, luxuryCars)
