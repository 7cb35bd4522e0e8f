/*
 * Shows a stack of hint pages one press at a time and stores a preference once the last page is
 * gone, so OnEnable destroys the stack on later visits.
 */
#include "progression/TutorialPanel.h"

#include "engine/storage/PlayerPrefs.h"

bool TutorialPanel::Seen(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0) != 0; }

void TutorialPanel::OnEnable() {
    if (Seen(key)) {
        engine::Destroy(gameObject());
        return;
    }
    if (image) image->SetEnabled(true);
    if (!panels.empty() && panels.front()) panels.front()->SetActive(true);
}

void TutorialPanel::TakePage() {
    // A destroyed object can still take a press in the same frame; it must not act twice.
    if (gameObject()->IsDestroying()) return;
    if (!panels.empty()) {
        if (panels.front()) engine::Destroy(panels.front().get());
        panels.erase(panels.begin());
    }
    // Pages removed elsewhere are passed over.
    while (!panels.empty() && !panels.front()) panels.erase(panels.begin());
    if (!panels.empty()) {
        panels.front()->SetActive(true);
        return;
    }
    engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::Save();
    engine::Destroy(gameObject());
}
