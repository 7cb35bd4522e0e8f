#pragma once
// A localised list of strings (loading tips, weekday names). Entry i holds
// the text of the key localizeID + i once Localize has run.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"

struct StringLibrary {
    std::string id;
    std::string localizeID;
    std::vector<std::string> list;
    engine::Action<> localizeNOW;

    void Localize();
    // A uniformly drawn entry; nullopt (and no draw) when the list is empty.
    std::optional<std::string> GetRandomString() const;
    void GetID() const {}
};

CARLOT_JSON(StringLibrary, id, localizeID, list)
