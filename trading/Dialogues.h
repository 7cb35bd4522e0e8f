#pragma once
// The trade talk's sentences by kind of line, their random pick and their
// localisation; the chat list that shows them as bubbles.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class Dialogues {
public:
    static constexpr const char* kPath = "Dialogues/Dialogues";

    class DialogueContainer {
    public:
        enum class DialogueID : int {
            None = 0,
            hi = 1,
            think = 2,
            buyDone = 3,
            bargainPrice = 4,
            dontWantBargain = 5,
            startAngry = 6,
            want_buy_car = 7,
            hasKit = 8,
            hasLowDamage = 9,
            hasLowMil = 10,
            carInfo = 11,
            carPrice = 12,
            negativeBargain = 13,
            sleep = 14,
            un_sleep = 15,
            lookExpertise = 16,
            expertiseOK = 17,
            foundLie = 18,
            apologize = 19,
            newBuyPrice = 20,
            sellDirectOK = 21,
            priceDown = 22,
            upToStartPrice = 23,
            igoing = 24,
        };
        static constexpr int kIDCount = 25;
        static const char* IDName(DialogueID id);

        struct Senteces {
            std::string sentece;
        };
        DialogueID dilaogueID = DialogueID::None;
        std::vector<Senteces> dialogues;
    };
    using DialogueID = DialogueContainer::DialogueID;

    std::vector<DialogueContainer> allDialogues;

    // A random sentence of the first container of that kind; empty when none.
    std::string GetRandomDilaogueByID(DialogueID id) const;
    // Every sentence i of a kind becomes the text of "dialogue_" + name + i;
    // a sentence without a translation keeps its text.
    void Localize();
    static std::string LocalizeKey(DialogueID id, int index);

    // The sentence with its "{0}" replaced by the value. Any other brace is
    // shown as written, so a slip in a translation never breaks the talk.
    static std::string FormatLine(std::string_view sentence, std::string_view value);
};

CARLOT_JSON(Dialogues::DialogueContainer::Senteces, sentece)
CARLOT_JSON(Dialogues::DialogueContainer, dilaogueID, dialogues)
CARLOT_JSON(Dialogues, allDialogues)

// One speech bubble: the player's on the left, the trader's on the right.
class DialogueSlot : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Color leftSlot{0.17f, 0.36f, 0.55f, 1.0f};   // bubble of the player
    engine::Color rightSlot{0.20f, 0.25f, 0.36f, 1.0f};  // bubble of the trader
    engine::Ref<engine::Image> slotImg;
    bool isLeft = true;

    void Init(const std::string& line, bool left);
};

class DialoguePanel : public engine::MonoBehaviour {
public:
    static constexpr int kShownBubbles = 6;  // older bubbles scroll out of the list

    engine::Ref<engine::Transform> parent;  // the list's content
    std::vector<engine::Ref<DialogueSlot>> lastSlots;  // oldest first
    float bubbleHeight = 64;  // canvas units
    float bubbleWidth = 560;  // canvas units

    DialogueSlot* AddDialogue(const std::string& text, bool isLeft);
    void RemoveAllDialogue();
    // The texts shown, oldest first (for tests and the developer console).
    std::vector<std::string> Lines() const;

private:
    void Layout();
};
