#pragma once
// The game's static toolbox: money and number texts, rich-text tags, colours
// as hex, random picks, localisation shortcuts and car photo file names.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cars/CarData.h"
#include "cars/CarPartController.h"
#include "core/helpers/AnchorPosition.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

class CarSaveData;
namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class HVHelper {
public:
    HVHelper() = delete;

    // --- money and numbers (grouped by NumberCulture::Current()) ---
    // "1,000 $": whole number, a blank, then the UI language's currency symbol.
    static std::string GetFormatWithDollar(float v);
    // "12€": whole number directly followed by the symbol.
    static std::string GetFormatWithDollar(int v);
    static std::string GetFormat(float v);
    static std::string GetFormatWithMoneyCount(float v);
    static std::string GetFormatWithMoneyCount(int v);
    static std::string FormatWithThousandSeparator(int v);
    static bool HasFormatPlaceholders(std::string_view text);
    // The symbol of the current localisation language, or of a given language name.
    static std::string GetCurrencySymbol();
    static std::string GetCurrencySymbol(std::string_view language);
    // "#,0": the value rounded half away from zero, grouped in thousands.
    static std::string FormatGroupedWhole(double v);

    // --- rich text and colours ---
    static std::string Bold(std::string_view text);
    static std::string Italic(std::string_view text);
    static std::string Size(std::string_view text, int size);
    static std::string Color(std::string_view text, std::string_view colour);
    // "RRGGBB", upper case, alpha dropped.
    static std::string GetHexByColor(const engine::Color& colour);
    // The colour of the HTML text "#" + hex (RGB, RGBA, RRGGBB or RRGGBBAA);
    // all zeros (alpha too) when the text is no colour.
    static engine::Color GetColorByHex(std::string_view hex);

    // --- random (engine::Random, in the order stated) ---
    static bool GetBoolByRandom01(float probability);
    static int GetRandomIntByVector2(const engine::Vector2& range);
    static float GetRandomFloatByVector2(const engine::Vector2& range);
    static float GenerateBoundedPrice(float price, float lowerPercentage, float upperPercentage);
    static engine::Vector2 GenerateBoundedPriceWithBounds(float price, float lowerPercentage, float upperPercentage);
    static engine::Quaternion RandomQuaternion(const engine::Quaternion& rotation);

    // The element at Range(0, count). An empty list gives T{} (nullptr for
    // pointers, a colour of all zeros) without drawing, so callers test pointer results.
    template <class T>
    static T GetRandomItemToList(const std::vector<T>& list) {
        if (list.empty()) {
            if constexpr (std::is_same_v<T, engine::Color>) return engine::Color(0, 0, 0, 0);
            return T{};
        }
        return list[engine::Random::Range(0, (int)list.size())];
    }
    // Removes the element at Range(0, count); an empty list is left alone, without a draw.
    template <class T>
    static void RemoveRandomItemToList(std::vector<T>& list) {
        if (list.empty()) return;
        const int index = engine::Random::Range(0, (int)list.size());
        if (index < 0 || index >= (int)list.size()) return;
        list.erase(list.begin() + index);
    }
    // Removes every empty entry (null pointers, expired handles), last index first.
    template <class T>
    static void RemoveNullToList(std::vector<T>& list) {
        for (int i = (int)list.size() - 1; i >= 0; --i)
            if (!list[i]) list.erase(list.begin() + i);
    }

    // --- localisation ---
    static std::string GetLocalize(std::string_view key);
    static std::string GetLocalize(CarData::CarKit kit);                  // "carKit_RacingKit"
    static std::string GetLocalize(CarPartController::CarPartID part);    // "carPart_frontbumper"

    // --- car photos (in EventManager::GetGameCarSSSavePath()) ---
    // "<make> <model>_car_screenshot_<specialID>_<price>.png", the price in
    // invariant notation so that a change of language keeps the name.
    static std::string GetCarImageDataPathForCarData(const CarData& carData);
    static std::string GetCarImageDataPathForCarSaveData(const CarSaveData& saveData);
    // The name earlier builds wrote under a decimal-comma culture ("12345,5");
    // equal to the current name when the price has no fraction.
    static std::string GetLegacyCarImageDataPathForCarData(const CarData& carData);
    // Full path of the car's photo on the device: the current name, else the
    // legacy one when only that exists, else the current name (no file yet).
    static std::string GetCarImageFullPathOnDevice(const CarData& carData);

    // The decoded photo (sprite over the whole image), cached by full path;
    // nullptr when there is no readable file (nothing is cached then).
    static std::shared_ptr<engine::Sprite> GetCarImageOfDeviceData(const CarData& carData);
    static void RemoveCarImageCache(std::string_view fullPath);
    static void ClearCarImageCache();
    static int CarImageCacheCount();

    // --- tier sprites (assets/Resources/CarTierSprites/<name>.png, loaded once) ---
    static std::shared_ptr<engine::Sprite> GetTierBackgroundSprite(std::string_view tierName);
    static void LoadCarTierBackgroundSprites();

    // --- UI ---
    static void SetUIBar(engine::Transform* bar, float ratio);
    static void SetActiveList(const std::vector<engine::GameObject*>& objects, bool value);
    // Anchored y (or x) to the value in 1 s, in whole units.
    static engine::Tween OnPanelAnimationUpOrDown(engine::RectTransform* panel, float y);
    static engine::Tween OnPanelAnimationLeftOrRight(engine::RectTransform* panel, float x);
    static engine::Tween OnFadeUpPanel(engine::CanvasGroup* group, float duration);
    static engine::Tween OnFadeDownPanel(engine::CanvasGroup* group, float duration, bool isPanelClosing);
    static engine::Tween OnFadeDownPanelWithAction(engine::CanvasGroup* group, float duration, bool isPanelClosing,
                                                   std::function<void()> onComplete);
    static void PositionUIAtButtonPosition(engine::RectTransform* uiObject, engine::RectTransform* buttonTransform,
                                           AnchorPosition anchorPosition);

    // Empties both sprite caches.
    static void ResetForTests();

    // The float's shortest round-trip text with '.' and no grouping ("12345.5", "12000").
    static std::string FloatToInvariantText(float v);

    static void WriteToTextFile(std::string_view text);
};
