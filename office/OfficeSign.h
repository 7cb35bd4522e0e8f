#pragma once
// The office sign: separate 3D letters spelling the office name, drawn from
// the letter templates of the decoration level's sign, glowing at night. The
// sign page stages a name, size, spacing and colour and previews them; the
// office confirms them once the sign price is paid.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

class Office;
namespace engine {
class Button;
class InputField;
class Slider;
class Text;
}  // namespace engine

class OfficeSign : public engine::MonoBehaviour {
public:
    // One per drawable character; `name` is the character it draws
    // (lower-case letters, the letter i drawn by the template named "ı").
    struct LetterTemplate {
        std::string name;
        engine::MeshPtr mesh;
    };
    static constexpr const char* kEmissiveColor = "_EmissiveColor";
    static constexpr float kNightGlow = 15.0f;

    std::vector<LetterTemplate> letterTemplates;
    std::vector<engine::Ref<engine::GameObject>> currentLetter;  // in text order, gaps left out
    engine::Ref<engine::Transform> pivot;
    bool isNight = false;
    engine::Color currentColor = engine::Color::white();
    float officeLevelLetterSpacingMultiplier = 1.0f;

    void UpdateSign(const std::string& text, float spacing, float size, float scaleFactor, const engine::Color& color);
    void OnDay();
    void OnNight();
    // "ı" for "i", otherwise the same one-character string.
    static std::string ReturnChar(const std::string& c);
    // The text lower-cased (ASCII) and split into UTF-8 characters.
    static std::vector<std::string> SplitCharacters(const std::string& text);
    const LetterTemplate* FindTemplate(const std::string& name) const;

private:
    void ApplyLook(engine::GameObject* letter) const;
};

// The sign page: fills its controls from the confirmed sign when shown and
// drops an unpaid edit when hidden.
class SignPanel : public engine::MonoBehaviour {
public:
    engine::Ref<Office> office;
    engine::Ref<engine::Slider> sizeSlider, spaceSlider;
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::Text> signPriceTxt;
    // The colour picker: a row of swatches; the chosen one is outlined.
    std::vector<engine::Color> swatches;
    std::vector<engine::Ref<engine::Button>> swatchButtons;

    void OnEnable() override;
    void OnDisable() override;
    void ChangeName(const std::string& name);
    void ChangeSize(float size);
    void ChangeSpace(float space);
    void ChangeColor(const engine::Color& color);
    void ClickUpdateButton();
};
