/*
 * Picks, localises and formats the sentences of the trade talk and shows them as chat bubbles. The
 * enum value of a line indexes a name table, and that name builds the translation key, so the
 * table must follow the enum's order. A caller usually draws a sentence by kind and fills in its
 * value; DialoguePanel then makes a slot, lets the slot style itself by side, and lays out the
 * whole list again.
 */
#include "trading/Dialogues.h"

#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"

namespace {
using ID = Dialogues::DialogueID;
const char* const kNames[] = {"None",          "hi",       "think",          "buyDone",       "bargainPrice",
                              "dontWantBargain", "startAngry", "want_buy_car", "hasKit",        "hasLowDamage",
                              "hasLowMil",     "carInfo",  "carPrice",       "negativeBargain", "sleep",
                              "un_sleep",      "lookExpertise", "expertiseOK", "foundLie",      "apologize",
                              "newBuyPrice",   "sellDirectOK", "priceDown",   "upToStartPrice", "igoing"};
// Only the count is checked here: two swapped names would still compile and send both kinds to
// each other's translations.
static_assert(std::size(kNames) == Dialogues::DialogueContainer::kIDCount);
}  // namespace

const char* Dialogues::DialogueContainer::IDName(DialogueID id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kIDCount ? kNames[i] : "None";
}

// Picks evenly from the first container with this id and looks no further, so an empty first
// container gives an empty line even if a later one of the same kind has sentences.
std::string Dialogues::GetRandomDilaogueByID(DialogueID id) const {
    for (const auto& c : allDialogues) {
        if (c.dilaogueID != id) continue;
        if (c.dialogues.empty()) return {};
        return c.dialogues[engine::Random::Range(0, (int)c.dialogues.size())].sentece;
    }
    return {};
}

// For example, hi with index 0 gives "dialogue_hi0"; the index is the sentence's place in its
// container, so reordering sentences shifts their translations.
std::string Dialogues::LocalizeKey(DialogueID id, int index) {
    return std::string("dialogue_") + DialogueContainer::IDName(id) + std::to_string(index);
}

void Dialogues::Localize() {
    for (auto& c : allDialogues)
        for (int i = 0; i < (int)c.dialogues.size(); ++i) {
            const std::string key = LocalizeKey(c.dilaogueID, i);
            std::string text = engine::Localization::Get(key);
            // Both an empty result and the key itself count as "no translation", so a raw key
            // never replaces a sentence.
            if (!text.empty() && text != key) c.dialogues[i].sentece = std::move(text);
        }
}

std::string Dialogues::FormatLine(std::string_view sentence, std::string_view value) {
    std::string out;
    out.reserve(sentence.size() + value.size());
    for (size_t i = 0; i < sentence.size(); ++i) {
        if (sentence.compare(i, 3, "{0}") == 0) {
            out += value;
            // With the loop's own step this skips all three characters of "{0}". The inserted
            // value is not scanned again, so a "{0}" inside it stays as it is.
            i += 2;
        } else
            out += sentence[i];
    }
    return out;
}

void DialogueSlot::Init(const std::string& line, bool left) {
    isLeft = left;
    if (text) {
        text->text = line;
        text->alignment = left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    }
    if (slotImg) slotImg->color = left ? leftSlot : rightSlot;
    if (auto* rt = GetComponent<engine::RectTransform>()) {
        const float x = left ? 0.25f : 0.75f;
        // Just the horizontal anchor depends on the side; the vertical one belongs to the panel's
        // layout.
        rt->anchorMin = {x, rt->anchorMin.y};
        rt->anchorMax = {x, rt->anchorMax.y};
    }
}

DialogueSlot* DialoguePanel::AddDialogue(const std::string& line, bool isLeft) {
    engine::Transform* into = parent ? parent.get() : transform();
    auto* go = engine::CreateGameObject("DialogueSlot", into);
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0.5f, 1.0f};
    rt->anchorMax = {0.5f, 1.0f};
    rt->sizeDelta = {bubbleWidth, bubbleHeight};
    auto* img = go->AddComponent<engine::Image>();
    auto* textGo = engine::CreateGameObject("Text", go->transform());
    auto* trt = textGo->GetComponent<engine::RectTransform>();
    if (!trt) trt = textGo->AddComponent<engine::RectTransform>();
    trt->anchorMin = {0, 0};
    trt->anchorMax = {1, 1};
    trt->sizeDelta = {-32, -8};
    auto* text = textGo->AddComponent<engine::Text>();
    text->fontSize = 24;
    text->color = engine::Color(0.95f, 0.96f, 0.97f, 1.0f);
    auto* slot = go->AddComponent<DialogueSlot>();
    slot->text = text;
    slot->slotImg = img;
    // Init writes through text and slotImg, so both must be set before it.
    slot->Init(line, isLeft);
    lastSlots.emplace_back(slot);
    Layout();
    return slot;
}

void DialoguePanel::Layout() {
    // The newest bubble at the bottom, the older ones above it.
    const int n = (int)lastSlots.size();
    // Offsets run down from the top anchor in steps of bubbleHeight + 10. At a height of 64 the
    // newest bubble sits at -5.5 x 74 = -407 and the sixth from the bottom at -37; older ones are
    // switched off but stay in the list.
    for (int i = 0; i < n; ++i) {
        DialogueSlot* s = lastSlots[i].get();
        if (!s) continue;
        const int fromBottom = n - 1 - i;
        s->gameObject()->SetActive(fromBottom < kShownBubbles);
        if (auto* rt = s->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {0, -(kShownBubbles - fromBottom - 0.5f) * (bubbleHeight + 10)};
    }
}

void DialoguePanel::RemoveAllDialogue() {
    for (auto& s : lastSlots)
        if (s) engine::Destroy(s->gameObject());
    lastSlots.clear();
}

// Bubbles that Layout has switched off are included too.
std::vector<std::string> DialoguePanel::Lines() const {
    std::vector<std::string> out;
    for (const auto& s : lastSlots)
        if (s && s->text) out.push_back(s->text->text);
    return out;
}
