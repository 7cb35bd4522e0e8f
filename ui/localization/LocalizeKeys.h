#pragma once
// The key catalogue ("Localize Keys" under Resources): the localised copies
// that several data assets hold, refreshed together whenever the language
// changes. Assets owned elsewhere (the traders' dialogues, the skills, the
// radial-menu entries) join through ILocalizable when they are loaded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/StringLibrary.h"

class ILocalizable {
public:
    virtual ~ILocalizable() = default;
    virtual void Localize() = 0;
};

class LocalizeKeys {
public:
    enum class LocalizeKey {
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
        car_name = 11,
        car_year = 12,
    };
    struct Key {
        LocalizeKey id = LocalizeKey::undamaged;
        std::string value;  // the localised text of the key named by id
    };

    static constexpr const char* kAssetPath = "Localize Keys";

    std::vector<std::string> keys;
    std::vector<std::string> titles;
    std::vector<std::shared_ptr<ILocalizable>> circleMenuDatas;
    std::vector<Key> otherKeys;
    std::vector<std::shared_ptr<StringLibrary>> stringLibrarys;
    std::shared_ptr<ILocalizable> dialogues;
    std::shared_ptr<ILocalizable> skills;

    // The loaded catalogue; loads it from "Localize Keys" when none is loaded (null when missing).
    static std::shared_ptr<LocalizeKeys> Instance();
    static void ResetForTests();

    // Dialogues, skills, radial-menu entries, other keys, string lists, in this order.
    void Localize();
    void LocalizeCircleMenu();
    void LocalizeOtherKeys();
    void LocalizeStringLibrary();
    // The text of the first entry with that id as of the last refresh; none without one.
    std::optional<std::string> GetLocalizeKey(LocalizeKey id) const;

    // Developer copy tools: one key a line onto the clipboard.
    void CopyKeys() const;
    void CopyDialogueKeys() const { CopyKeys(); }

    static const char* KeyName(LocalizeKey id);
};
