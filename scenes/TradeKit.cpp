/*
 * Builds the shared pieces of the trading screens out of SceneKit's basic widgets: framed boxes,
 * coloured buttons, value rows, the damage diagram, the talk list and the offer bar. Builders hang
 * their objects under the parent they are given and hand back the pointers the caller fills or
 * wires later. No state is kept here between calls. Value texts start blank or as a dash until the
 * caller writes them.
 */
#include "scenes/TradeKit.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "model/progression/Skill.h"
#include "engine/ui/UI.h"
#include "scenes/SceneKit.h"
#include "trading/CarInfoPanels.h"
#include "trading/Dialogues.h"

using engine::Color;
using engine::Vector2;

namespace scenekit {

// The one-unit frame is the border panel showing round a fill 2 smaller each way: a 1100 x 130 box
// gets a 1098 x 128 fill. Content goes under the returned border, beside the fill.
engine::Image* Box(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* border = Panel(name, parent, anchor, pos, size, kBorder);
    Panel("Fill", border->transform(), kCenter, {0, 0}, {size.x - 2, size.y - 2}, kSlate);
    return border;
}

engine::Button* Action(const std::string& name, engine::Transform* parent, const std::string& text, Vector2 pos,
                       Vector2 size, const Color& colour, std::function<void()> fn, float fontSize) {
    // The widget is built first and restyled afterwards, so the colour and font size given here
    // replace its defaults.
    auto* b = ButtonWidget(name, parent, text, kCenter, pos, size, std::move(fn));
    if (auto* img = b->GetComponent<engine::Image>()) img->color = colour;
    for (auto* t : b->GetComponentsInChildren<engine::Text>()) {
        t->fontSize = fontSize;
        t->fontStyle = engine::FontStyle::Bold;
    }
    return b;
}

// In the 560-wide row the key spans -280 to -60 and the value -30 to 270, so long texts have a gap
// of 30 between them.
ValueLine KeyValueLine(const std::string& name, engine::Transform* parent, const char* key, float y) {
    auto* row = Node(name, parent, kCenter, {0, y}, {560, 40});
    Label("Key", row->transform(), T(key), 22, kCenter, {-170, 0}, {220, 40}, engine::TextAnchor::MiddleLeft)->color =
        kMuted;
    auto* value =
        Label("Value", row->transform(), "-", 24, kCenter, {120, 0}, {300, 40}, engine::TextAnchor::MiddleRight);
    return {row, value};
}

// The height is fixed at -262, so a second band under the same parent would cover the first.
ValueLine PriceBand(const std::string& name, engine::Transform* parent, const char* key) {
    auto* band = Panel(name, parent, kCenter, {0, -262}, {560, 72}, Color(0.95f, 0.55f, 0.16f, 0.16f));
    Label("Key", band->transform(), T(key), 24, kCenter, {-150, 0}, {240, 60}, engine::TextAnchor::MiddleLeft);
    auto* value =
        Label("Value", band->transform(), "", 36, kCenter, {110, 0}, {320, 60}, engine::TextAnchor::MiddleRight);
    value->fontStyle = engine::FontStyle::Bold;
    value->color = kOrange;
    return {band->gameObject(), value};
}

// Appends to the panel's parts without clearing them, so a repeated call doubles the diagram. Set
// originalColor beforehand, because each image takes its colour from it here.
void AddDiagramParts(CarDamagePanel* panel, engine::Transform* parent, std::span<const DiagramPart> parts,
                     float fontSize, Vector2 textBox) {
    for (const DiagramPart& it : parts) {
        CarDamagePanel::PartItem part;
        part.part.id = it.id;
        part.damageMultiplier = it.share;
        part.carPartImage =
            Panel(CarPartController::PartName(it.id), parent, kCenter, it.pos, it.size, panel->originalColor);
        part.damageText = Label("Damage", part.carPartImage->transform(), "", fontSize, kCenter, {0, 0}, textBox);
        panel->parts.push_back(part);
    }
}

DialoguePanel* TalkLines(engine::Transform* talk) {
    auto* list = Node("Lines", talk, kCenter, {0, -25}, {740, 540});
    auto* dialogue = list->AddComponent<DialoguePanel>();
    dialogue->parent = list->transform();
    dialogue->bubbleWidth = 340;
    dialogue->bubbleHeight = 74;
    return dialogue;
}

OfferBar BuildOfferBar(engine::Transform* parent, const char* promptKey, const char* hintKey) {
    auto* box = Box("Bargain", parent, {0.5f, 0.0f}, {0, 110}, {1100, 130});
    auto* o = box->transform();
    Label("Prompt", o, T(promptKey), 24, kCenter, {-400, 0}, {240, 60}, engine::TextAnchor::MiddleRight);
    auto* fieldBox = Panel("Offer", o, kCenter, {-90, 0}, {340, 64}, Color(0.93f, 0.94f, 0.96f, 1.0f));
    auto* field = fieldBox->gameObject()->AddComponent<engine::InputField>();
    field->contentType = engine::ContentType::IntegerNumber;
    // Nine digits keep the largest offer at 999,999,999, which fits a 32-bit int; ten could
    // overflow it.
    field->characterLimit = 9;
    auto* fieldText = Label("Text", fieldBox->transform(), "", 32, kCenter, {0, 0}, {310, 60});
    fieldText->color = Color(0.08f, 0.09f, 0.12f, 1.0f);
    fieldText->fontStyle = engine::FontStyle::Bold;
    field->textComponent = fieldText;
    auto* placeholder = Label("Placeholder", fieldBox->transform(), T(hintKey), 24, kCenter, {0, 0}, {310, 60});
    placeholder->color = Color(0.45f, 0.48f, 0.55f, 1.0f);
    field->placeholder = placeholder;
    return {box, field};
}

engine::Button* LeaveButton(engine::Transform* parent, const char* key, std::function<void()> fn) {
    auto* leave = Action("Leave", parent, T(key), {0, 0}, {220, 60}, kSecondary, std::move(fn));
    if (auto* rt = leave->GetComponent<engine::RectTransform>()) {
        // Action centres the button, so it is re-anchored to the parent's top left first; the
        // position after it is measured from that corner.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->anchoredPosition = {140, -60};
    }
    return leave;
}

}  // namespace scenekit
