/*
 * Turns an interactable's kind into its name and into the localization key of its prompt.
 */
#include "ui/interaction/IInteractable.h"

#include <cctype>

const char* IInteractable::InteractIDName(InteractID id) {
    // Indexed by the enum's value, so the order must match InteractID. A kind added without its
    // string would leave a null entry, which PromptKey would then read through.
    static const char* const kNames[kInteractIDCount] = {
        "None",      "Open",     "Close",    "Collect_Trash", "Enter",          "Destroy",   "TrashBox",
        "Open_Office", "Close_Office", "Talk", "Travel",      "Sit",            "Buy_Beer",  "Car",
        "Play",      "Back_Room", "Sleep",   "SellMetal",     "Thief",          "Computer",  "BlackMarketMan",
        "House",     "Homeless", "BuyTicket", "LuxuryCarPart", "LuxuryiAPCarPart"};
    const int i = static_cast<int>(id);
    return i >= 0 && i < kInteractIDCount ? kNames[i] : "None";
}

std::string IInteractable::PromptKey(InteractID id) {
    std::string key = "interact_";
    // Collect_Trash becomes "interact_collect_trash". The cast to unsigned char is needed because
    // tolower is undefined for negative values.
    for (const char* c = InteractIDName(id); *c; ++c) key += (char)std::tolower((unsigned char)*c);
    return key;
}
