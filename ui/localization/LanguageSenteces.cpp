/*
 * Keeps the key catalogue in step with the current language, and applies the language index stored
 * in the settings file. The catalogue is picked up in Awake, so Start can refresh it at once and
 * then follow language changes until OnDestroy.
 */
#include "ui/localization/LanguageSenteces.h"

#include "base/hub/HubPaths.h"
#include "engine/core/Coroutine.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "ui/settings/Language.h"
#include "ui/settings/SettingsHelper.h"

const char* LanguageSenteces::SentenceName(Senteces s) {
    // Converts by number, so each sentence must keep the same value as its key in LocalizeKey.
    return LocalizeKeys::KeyName((LocalizeKeys::LocalizeKey)(int)s);
}

void LanguageSenteces::Awake() {
    instance_ = this;
    if (!keys) keys = LocalizeKeys::Instance();
}

void LanguageSenteces::Start() {
    Localize();
    engine::Localization::OnLanguageChanged.Add(this, &LanguageSenteces::Localize);
}

void LanguageSenteces::OnDestroy() {
    engine::Localization::OnLanguageChanged.Remove(this, &LanguageSenteces::Localize);
    // A later instance may have taken the slot in its Awake; destroying the older one must not
    // clear it.
    if (instance_.get() == this) instance_ = nullptr;
}

std::string LanguageSenteces::GetText(Senteces s) const { return engine::Localization::Get(SentenceName(s)); }

void LanguageSenteces::Localize() {
    if (keys) keys->Localize();
}

std::optional<int> MainMenuLanguage::LoadLanguageIndexFromJson(const std::string& path) {
    auto doc = engine::ReadJsonFile(path, engine::DataKind::Settings);
    if (!doc || !doc->is_object()) return std::nullopt;
    auto it = doc->find("languageIndex");
    // A quoted "2" or a fractional 2.0 is not an integer here and gives none.
    if (it == doc->end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

void MainMenuLanguage::ApplyStoredLanguage() {
    const std::string path = EventManager::GetSettingsSaveJson();
    // Tested separately because the loader returns none for both a missing and an unreadable file,
    // and only the missing one selects English.
    if (!engine::File::Exists(path)) {
        SettingsHelper::SetLanguage((int)Language::English);
        return;
    }
    // An unreadable file leaves the tables' language as it is.
    if (auto index = LoadLanguageIndexFromJson(path)) SettingsHelper::SetLanguage(*index);
}

void MainMenuLanguage::Awake() { ApplyStoredLanguage(); }

namespace {
engine::Coroutine SetLanguageLater() {
    co_await engine::WaitForSeconds(1.0f);
    MainMenuLanguage::ApplyStoredLanguage();
}
}  // namespace

void MainMenuLanguage::SetLanguage() { StartCoroutine(SetLanguageLater()); }
