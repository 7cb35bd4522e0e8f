/*
 * Turns the records of the luxury car asset into entries bound to catalogue cars, generates their
 * stripe stickers in memory and draws entries at random. Instance loads the asset and, given a
 * catalogue, runs Resolve, which builds the entry list that the sticker set and the random draw
 * read. Before Resolve has filled that list, a draw finds nothing and gives null.
 */
#include "progression/LuxuryCars.h"

#include <algorithm>

#include "model/cars/CarData.h"
#include "model/cars/CarsData.h"
#include "cars/car/CarLooks.h"
#include "base/helpers/HVFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"

std::shared_ptr<LuxuryCarsSO> LuxuryCarsSO::Instance(const CarsData* catalogue) {
    auto so = engine::Resources::Exists(kPath) ? engine::Resources::Load<LuxuryCarsSO>(kPath) : nullptr;
    if (!so) {
        engine::Debug::LogError("LuxuryCarsSO not found in Resources folder!");
        return nullptr;
    }
    // Resolve runs here once per loaded object, because a second run would clear the list and
    // leave pointers from GetRandomCarForLuxury dangling.
    if (catalogue && !so->resolved_) so->Resolve(*catalogue);
    return so;
}

std::shared_ptr<engine::Texture> LuxuryCarsSO::StripeTexture(const LuxuryStickerRecord& r) {
    auto tex = std::make_shared<engine::Texture2D>(kStickerTexels, kStickerTexels);
    const engine::Color base = HVHelper::GetColorByHex(r.baseHex), stripe = HVHelper::GetColorByHex(r.stripeHex);
    // An odd band count keeps the first and last corner in the base colour: 3 stripes give 7
    // bands, and x + y from 0 to 126 yields bands 0 to 6, of which 1, 3 and 5 are striped.
    const int bands = std::max(1, r.stripes) * 2 + 1;
    for (int y = 0; y < kStickerTexels; ++y)
        for (int x = 0; x < kStickerTexels; ++x) {
            // Diagonal bands, odd ones in the stripe colour.
            const int band = (x + y) * bands / (2 * kStickerTexels);
            tex->SetPixel(x, y, band % 2 ? stripe : base);
        }
    tex->Apply();
    return tex;
}

void LuxuryCarsSO::Resolve(const CarsData& catalogue) {
    resolved_ = true;
    // The cached sticker set mirrors the old list, so the next Stickers call has to rebuild it.
    stickers_.reset();
    luxuryCarDataList.clear();
    for (const LuxuryCarRecord& rec : luxuryCars) {
        auto car = catalogue.GetCarByName(rec.car);
        if (!car) {
            engine::Debug::LogWarning("Luxury car \"" + rec.car + "\" is not in the catalogue; left out");
            continue;
        }
        // A store-only car without a price would be given away.
        if (rec.isIAPCar && rec.iapCarHcPrice <= 0) {
            engine::Debug::LogWarning("Luxury car \"" + rec.car + "\" is sold for coins but has no price; left out");
            continue;
        }
        if (luxuryCarDataList.size() > 255) break;  // dataIndex is one byte
        LuxuryCarData entry;
        entry.carData = car;
        // Only kept entries count: if the second of three records is dropped, the third gets index
        // 1.
        entry.dataIndex = (std::uint8_t)luxuryCarDataList.size();
        entry.isIAPCar = rec.isIAPCar;
        entry.iapCarHcPrice = rec.isIAPCar ? rec.iapCarHcPrice : 0;
        for (const LuxuryStickerRecord& s : rec.stickers) {
            LuxuryCarStickerData sticker;
            sticker.stickerPrice = std::max(0, s.stickerPrice);
            sticker.stickerTexture = StripeTexture(s);
            sticker.stickerSprite = std::make_shared<engine::Sprite>();
            sticker.stickerSprite->name = rec.car + " sticker " + std::to_string(entry.stickerDataList.size());
            sticker.stickerSprite->texture = sticker.stickerTexture;
            entry.stickerDataList.push_back(std::move(sticker));
        }
        luxuryCarDataList.push_back(std::move(entry));
    }
}

std::shared_ptr<LuxuryStickers> LuxuryCarsSO::Stickers() const {
    // Built on first use in list order, so dataIndex and then the sticker's position find a
    // texture.
    if (!stickers_) {
        stickers_ = std::make_shared<LuxuryStickers>();
        for (const LuxuryCarData& e : luxuryCarDataList) {
            auto& list = stickers_->stickers.emplace_back();
            for (const LuxuryCarStickerData& s : e.stickerDataList) list.push_back(s.stickerTexture);
        }
    }
    return stickers_;
}

const LuxuryCarData* LuxuryCarsSO::GetRandomCarForLuxury() const {
    if (luxuryCarDataList.empty()) return nullptr;
    return &luxuryCarDataList[(size_t)engine::Random::Range(0, (int)luxuryCarDataList.size())];
}
