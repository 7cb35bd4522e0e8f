/*
 * Turns a text into a centred row of letter meshes and switches their glow between day and night,
 * then connects the sign page to the office. UpdateSign destroys the old row and builds a new one,
 * while OnDay and OnNight only recolour the letters that stand. The page never touches the letters
 * itself: it passes each edit to the office and asks it to restore the sign when hidden.
 */
#include "office/OfficeSign.h"

#include <cctype>

#include "base/helpers/HVFormat.h"
#include "base/hub/OfficeEvents.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "office/Office.h"

// The two bytes are the UTF-8 form of the dotless i, which is the name its template carries.
std::string OfficeSign::ReturnChar(const std::string& c) { return c == "i" ? "\xC4\xB1" : c; }

std::vector<std::string> OfficeSign::SplitCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = (unsigned char)text[i];
        // The lead byte gives the length of the character: 0x41 is below 0x80 and takes 1 byte,
        // 0xC4 shifted right by 5 is 0x6 and takes 2. A byte that cannot start a character counts
        // as 1, so the loop still advances.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the text keeps just the bytes that are there.
        if (i + len > text.size()) len = text.size() - i;
        std::string ch = text.substr(i, len);
        // Only single bytes are lowered; the bytes of a longer character must stay as they are or
        // it would become another one.
        if (len == 1) ch[0] = (char)std::tolower(lead);
        out.push_back(std::move(ch));
        i += len;
    }
    return out;
}

const OfficeSign::LetterTemplate* OfficeSign::FindTemplate(const std::string& name) const {
    for (const auto& t : letterTemplates)
        if (t.name == name && t.mesh) return &t;
    return nullptr;
}

void OfficeSign::ApplyLook(engine::GameObject* letter) const {
    auto* r = letter ? letter->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    engine::MaterialPtr m = r ? r->sharedMaterial() : nullptr;
    if (!m) return;
    m->SetMainColor(currentColor);
    const engine::Color c = currentColor;
    // At night each channel is multiplied by kNightGlow, so a red of 0.5 is written as 7.5; by day
    // the emissive colour is black.
    m->SetColor(kEmissiveColor, isNight ? engine::Color(c.r * kNightGlow, c.g * kNightGlow, c.b * kNightGlow,
                                                        c.a * kNightGlow)
                                        : engine::Color(0, 0, 0, 1));
    // The renderer lights with its own emission channel: the letter's colour at night.
    if (isNight) {
        m->EnableKeyword(engine::ShaderProperty::EmissionKeyword);
        m->SetColor(engine::ShaderProperty::EmissionColor, c);
    } else {
        m->DisableKeyword(engine::ShaderProperty::EmissionKeyword);
        m->SetColor(engine::ShaderProperty::EmissionColor, engine::Color::black());
    }
}

void OfficeSign::UpdateSign(const std::string& text, float spacing, float size, float scaleFactor,
                            const engine::Color& color) {
    currentColor = color;
    // The old letters go before the list is cleared, since the list is the sign's only record of
    // them.
    for (auto& letter : currentLetter)
        if (letter) engine::DestroyImmediate(letter.get());
    currentLetter.clear();
    const std::vector<std::string> chars = SplitCharacters(text);
    const int n = (int)chars.size();
    engine::Transform* centre = pivot ? pivot.get() : transform();
    const engine::Vector3 p = centre->position();
    // The row runs along the sign's own right, so a sign turned to face the
    // street still reads left to right; unturned, that is the world's x.
    const engine::Vector3 right = centre->right();
    const float d = spacing * 0.3f * officeLevelLetterSpacingMultiplier;
    // Centres the row on the pivot. With 4 characters, spacing 1 and multiplier 1, d is 0.3 and x0
    // is -0.6 + 0.15 = -0.45, so the slots lie at -0.45, -0.15, 0.15 and 0.45.
    const float x0 = -n * 0.5f * d + 0.5f * d;
    for (int i = 0; i < n; ++i) {
        const std::string& ch = chars[(size_t)i];
        const std::string mapped = ReturnChar(ch);
        // Whitespace gets no letter, but i still advances, so the gap between words keeps its
        // width.
        if (mapped.empty() || (ch.size() == 1 && std::isspace((unsigned char)ch[0]))) continue;
        const LetterTemplate* t = FindTemplate(mapped);
        if (!t) continue;  // no letter for it: its slot stays empty
        auto* letter = engine::CreateMeshObject(mapped, t->mesh, color, transform());
        const engine::Vector3 at = p + right * (x0 + i * d);
        letter->transform()->SetPosition({at.x, 0.0f, at.z});
        currentLetter.push_back(letter);
        auto* lt = letter->transform();
        // Of the world position set above only the local x survives; y and z are put on the sign's
        // own origin.
        lt->SetLocalPosition({lt->localPosition().x, 0, 0});
        lt->SetLocalScale(engine::Vector3(size * scaleFactor));
        lt->SetLocalRotation(engine::Quaternion::identity());
        // Comes after creation so that a letter built at night glows at once.
        ApplyLook(letter);
    }
}

void OfficeSign::OnDay() {
    isNight = false;
    for (auto& l : currentLetter) ApplyLook(l.get());
}

void OfficeSign::OnNight() {
    isNight = true;
    for (auto& l : currentLetter) ApplyLook(l.get());
}

// ---- the page ----------------------------------------------------------------------------

void SignPanel::OnEnable() {
    // Looked up again at each showing; while it is null the change handlers do nothing.
    office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
    Office* o = office.get();
    if (!o) return;
    o->StageCurrentSign();
    // Shown as they stand; only the player's own changes stage an edit.
    if (sizeSlider) sizeSlider->SetValueWithoutNotify(o->letterSize);
    if (spaceSlider) spaceSlider->SetValueWithoutNotify(o->letterSpace);
    if (nameField) nameField->SetTextWithoutNotify(o->officeName);
    if (signPriceTxt) signPriceTxt->text = HVHelper::GetFormatWithDollar(o->signPrice);
}

void SignPanel::OnDisable() {
    if (Office* o = office.get()) o->RestoreSign();
}

void SignPanel::ChangeName(const std::string& name) {
    if (Office* o = office.get(); o) o->UpdateName(name);
}
void SignPanel::ChangeSize(float size) {
    if (Office* o = office.get(); o) o->UpdateSize(size);
}
void SignPanel::ChangeSpace(float space) {
    if (Office* o = office.get(); o) o->UpdateSpace(space);
}
void SignPanel::ChangeColor(const engine::Color& color) {
    if (Office* o = office.get(); o) o->UpdateColor(color);
}
void SignPanel::ClickUpdateButton() {
    if (Office* o = office.get()) o->PayForSign();
}
