/*
 * Ties a label to a translation key by listening for language changes while enabled and writing
 * the translated text into the label. Attach sets this up from code and reuses a component already
 * on the label's object.
 */
#include "ui/localization/LocalizedText.h"

#include "engine/resources/Localization.h"

void LocalizedText::OnEnable() {
    engine::Localization::OnLanguageChanged.Add(this, &LocalizedText::Refresh);
    Refresh();
}

void LocalizedText::OnDisable() { engine::Localization::OnLanguageChanged.Remove(this, &LocalizedText::Refresh); }

void LocalizedText::Refresh() {
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    // An empty key leaves the label's present text alone.
    if (text && !key.empty()) text->text = engine::Localization::Get(key);
}

engine::Text* LocalizedText::Attach(engine::Text* label, const std::string& key) {
    if (!label) return label;
    auto* l = label->gameObject()->GetComponent<LocalizedText>();
    if (!l) l = label->gameObject()->AddComponent<LocalizedText>();
    l->key = key;
    l->text = label;
    // The key was set just above, after the component existed, so the text must be fetched again
    // here.
    l->Refresh();
    return label;
}
