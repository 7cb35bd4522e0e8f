#pragma once
// Scene component that refreshes the key catalogue at its start and on every
// language change, and hands out a few fixed sentences.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "ui/localization/LocalizeKeys.h"

class LanguageSenteces : public engine::Behaviour {
public:
    enum class Senteces {
        undamaged = 0,
        mid_damage = 1,
        high_damage = 2,
        low_mil = 3,
        mid_mil = 4,
        high_mil = 5,
        next_update_coming = 7,
        car_was_damaged = 8,
        car_part_damaged = 9,
        cannot_sleep = 10,
    };

    std::shared_ptr<LocalizeKeys> keys;

    static LanguageSenteces* Instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The localised text of the key named after the sentence.
    std::string GetText(Senteces s) const;
    void Localize();

    static const char* SentenceName(Senteces s);

private:
    static inline engine::Ref<LanguageSenteces> instance_;
};

// The main menu's language start-up: the language stored in the settings
// file (English without one), set before the menu shows anything.
class MainMenuLanguage : public engine::Behaviour {
public:
    struct GameSettings {
        int languageIndex = 0;
    };

    void Awake() override;
    // The file's languageIndex; none when the file is missing or unreadable.
    static std::optional<int> LoadLanguageIndexFromJson(const std::string& path);
    // Waits 1 s, then sets the stored language (English without a file).
    void SetLanguage();
    static void ApplyStoredLanguage();
};
