// The talk's sentences, their keys and the chat list.
#include <set>

#include "tests/trading/TradeWorld.h"
#include "trading/Dialogues.h"

namespace {
using namespace tradetest;
using DID = Dialogues::DialogueID;

// Adds nothing to the shared world. Most cases fill a Dialogues by hand, so they depend on their
// own few sentences and not on the shipped texts.
class DialogueTest : public TradeWorld {};

// Builds one kind's sentences in the given order, which matters because a sentence's index is part
// of its key. An empty list gives a container that exists but has nothing to draw.
Dialogues::DialogueContainer Container(DID id, std::vector<std::string> lines) {
    Dialogues::DialogueContainer c;
    c.dilaogueID = id;
    for (auto& l : lines) c.dialogues.push_back({l});
    return c;
}

TEST_F(DialogueTest, KeysAreTheIdNameAndTheSentenceIndex) {
    struct Case {
        DID id;
        int index;
        const char* key;
    };
    // The key is "dialogue_", the id's name as spelled in the enum, then the index without
    // padding, so renaming an id or reordering its sentences changes which translation is found.
    const Case cases[] = {{DID::hi, 2, "dialogue_hi2"},
                          {DID::dontWantBargain, 0, "dialogue_dontWantBargain0"},
                          {DID::want_buy_car, 1, "dialogue_want_buy_car1"},
                          {DID::igoing, 10, "dialogue_igoing10"}};
    for (const Case& k : cases) EXPECT_EQ(Dialogues::LocalizeKey(k.id, k.index), k.key);
}

TEST_F(DialogueTest, OnlyTheFirstContainerOfAKindIsUsed) {
    Dialogues d;
    d.allDialogues = {Container(DID::think, {"first"}), Container(DID::think, {"second"}),
                      Container(DID::hi, {})};
    // Were the two containers merged and drawn from evenly, 20 draws without "second" would come
    // up about once in a million runs.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(d.GetRandomDilaogueByID(DID::think), "first");
    EXPECT_EQ(d.GetRandomDilaogueByID(DID::carPrice), "");  // no container
    EXPECT_EQ(d.GetRandomDilaogueByID(DID::hi), "");        // an empty one
}

TEST_F(DialogueTest, EverySentenceOfAKindComesUp) {
    Dialogues d;
    d.allDialogues = {Container(DID::hi, {"a", "b", "c"})};
    std::set<std::string> seen;
    // With even odds the chance of missing one of three sentences in 200 draws is negligible.
    for (int i = 0; i < 200; ++i) seen.insert(d.GetRandomDilaogueByID(DID::hi));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(DialogueTest, TheShippedAssetHasEveryKindWithEnglishSentences) {
    auto d = engine::Resources::Load<Dialogues>(Dialogues::kPath);
    ASSERT_TRUE(d);
    d->Localize();
    const DID withValue[] = {DID::hasKit, DID::bargainPrice, DID::carPrice, DID::newBuyPrice};
    // Starts at 1, so the id with value 0 is not asked for.
    for (int i = 1; i < Dialogues::DialogueContainer::kIDCount; ++i) {
        const DID id = static_cast<DID>(i);
        SCOPED_TRACE(Dialogues::DialogueContainer::IDName(id));
        const std::string line = d->GetRandomDilaogueByID(id);
        EXPECT_FALSE(line.empty());
        // rfind with position 0 matches at the very start of the line, so this is a prefix test.
        EXPECT_EQ(line.rfind("dialogue_", 0), std::string::npos);  // a sentence, not its key
        const bool needs = std::find(std::begin(withValue), std::end(withValue), id) != std::end(withValue);
        // Checked both ways: the four kinds that carry a value must have the placeholder, and a
        // sentence of another kind must not, or the player would read a bare {0}. One drawn
        // sentence stands for its kind.
        EXPECT_EQ(line.find("{0}") != std::string::npos, needs);
    }
}

TEST_F(DialogueTest, ASentenceWithoutATranslationKeepsItsText) {
    Dialogues d;
    d.allDialogues = {Container(DID::sleep, {"Night text", "Own words"})};
    d.Localize();
    EXPECT_EQ(d.allDialogues[0].dialogues[0].sentece, engine::Localization::Get("dialogue_sleep0"));
    // Shows that the text was really replaced; the line above would also hold if the translation
    // were the same words.
    EXPECT_NE(d.allDialogues[0].dialogues[0].sentece, "Night text");
    EXPECT_EQ(d.allDialogues[0].dialogues[1].sentece, "Own words");  // no "dialogue_sleep1"
}

TEST_F(DialogueTest, ValuesGoIntoThePlaceholderAndStrayBracesStay) {
    struct Case {
        const char* sentence;
        const char* value;
        const char* shown;
    };
    // The exact text {0} is replaced wherever it stands, and other braces pass through unchanged.
    // "{ {0} }" with 7 gives "{ 7 }", and an unclosed "{0" is neither filled nor an error.
    const Case cases[] = {
        {"I want {0} for it.", "9,000 $", "I want 9,000 $ for it."},
        {"{0}", "x", "x"},
        {"No value here", "x", "No value here"},
        {"Broken {1 brace and {0}", "7", "Broken {1 brace and 7"},
        {"{ {0} }", "7", "{ 7 }"},
        {"Unclosed {0", "7", "Unclosed {0"},
        {"Twice {0} and {0}", "7", "Twice 7 and 7"},
    };
    for (const Case& k : cases) EXPECT_EQ(Dialogues::FormatLine(k.sentence, k.value), k.shown);
}

TEST_F(DialogueTest, BubblesStandLeftForThePlayerAndRightForTheTrader) {
    auto* panel = engine::CreateGameObject("List")->AddComponent<DialoguePanel>();
    panel->RemoveAllDialogue();  // empty: nothing happens
    EXPECT_TRUE(panel->lastSlots.empty());
    DialogueSlot* mine = panel->AddDialogue("Hi", true);
    DialogueSlot* his = panel->AddDialogue("Hello", false);
    auto* a = mine->GetComponent<engine::RectTransform>();
    auto* b = his->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(a->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(a->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(b->anchorMin.x, 0.75f);
    EXPECT_EQ(mine->text->alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(his->text->alignment, engine::TextAnchor::MiddleRight);
    // A larger y is higher up, so the first bubble stands above the second.
    EXPECT_GT(a->anchoredPosition.y, b->anchoredPosition.y);  // the newest at the bottom
    EXPECT_EQ(panel->Lines(), (std::vector<std::string>{"Hi", "Hello"}));
    panel->RemoveAllDialogue();
    // The list is empty straight after the call, with no frame in between.
    EXPECT_TRUE(panel->lastSlots.empty());
}

}  // namespace
