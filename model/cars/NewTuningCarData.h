/*
 * Stores, for each kind of tuning part, the index fitted now and the list of indexes bought. The
 * same fields can be reached by named methods, generated per kind by a macro, or by passing a
 * TuningPartType, so both routes see each other's changes. Purchases added through the methods
 * pass through AddOwned, which keeps duplicates out.
 */
#pragma once
// Chosen (Default...) and bought (Owned...) new-tuning parts of one car;
// -1 is the factory part. Field order is the save order.
#include <algorithm>
#include <vector>

#include "engine/core/Json.h"

// Kinds of new-tuning part.
enum class TuningPartType : int { None = 0, Exhaust = 1, FrontBumper = 2, Hood = 3, Mirror = 4, RearBumper = 5, Spoiler = 6 };
// Rarity of a part.
enum class TuningTierType : int { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// Choosing a part and owning it are independent here: setting a default does not check or extend
// the owned list, so callers must keep the two consistent.
class NewTuningCarData {
public:
    int DefaultExhaustIndex = -1;
    std::vector<int> OwnedExhaustIndexes;
    int DefaultFrontBumperIndex = -1;
    std::vector<int> OwnedFrontBumperIndexes;
    int DefaultHoodIndex = -1;
    std::vector<int> OwnedHoodIndexes;
    int DefaultMirrorIndex = -1;
    std::vector<int> OwnedMirrorIndexes;
    int DefaultRearBumperIndex = -1;
    std::vector<int> OwnedRearBumperIndexes;
    int DefaultSpoilerIndex = -1;
    std::vector<int> OwnedSpoilerIndexes;

    // Owned lists compare in order, so {1, 2} and {2, 1} make two records unequal although they
    // own the same parts.
    bool operator==(const NewTuningCarData&) const = default;

// Pastes the kind into field and method names: Hood yields SetDefaultHoodIndex, AddOwnedHoodIndex,
// IsDefaultHood and IsHoodOwned. The name of the default check is a separate argument because the
// mirror's is IsDefaultWindow, which pasting could not produce.
#define CARLOT_TUNING_KIND(Kind, IsDefaultName)                                              \
    void SetDefault##Kind##Index(int index) { Default##Kind##Index = index; }                 \
    void AddOwned##Kind##Index(int index) { AddOwned(Owned##Kind##Indexes, index); }          \
    bool IsDefaultName(int id) const { return id == Default##Kind##Index; }                   \
    bool Is##Kind##Owned(int id) const { return Contains(Owned##Kind##Indexes, id); }
    CARLOT_TUNING_KIND(Exhaust, IsDefaultExhaust)
    CARLOT_TUNING_KIND(FrontBumper, IsDefaultFrontBumper)
    CARLOT_TUNING_KIND(Hood, IsDefaultHood)
    CARLOT_TUNING_KIND(Mirror, IsDefaultWindow)
    CARLOT_TUNING_KIND(RearBumper, IsDefaultRearBumper)
    CARLOT_TUNING_KIND(Spoiler, IsDefaultSpoiler)
#undef CARLOT_TUNING_KIND

    // The same operations by kind; None gives the exhaust's fields.
    int& DefaultIndex(TuningPartType kind) {
        // Returns a reference, so assigning to the result changes the record. A new kind needs a
        // case both here and in OwnedIndexes; otherwise it falls to the default branch and
        // overwrites the exhaust's choice.
        switch (kind) {
            case TuningPartType::FrontBumper: return DefaultFrontBumperIndex;
            case TuningPartType::Hood: return DefaultHoodIndex;
            case TuningPartType::Mirror: return DefaultMirrorIndex;
            case TuningPartType::RearBumper: return DefaultRearBumperIndex;
            case TuningPartType::Spoiler: return DefaultSpoilerIndex;
            default: return DefaultExhaustIndex;
        }
    }
    // Exposes the list itself, so a direct push_back bypasses the duplicate check; AddOwnedIndex
    // keeps it.
    std::vector<int>& OwnedIndexes(TuningPartType kind) {
        switch (kind) {
            case TuningPartType::FrontBumper: return OwnedFrontBumperIndexes;
            case TuningPartType::Hood: return OwnedHoodIndexes;
            case TuningPartType::Mirror: return OwnedMirrorIndexes;
            case TuningPartType::RearBumper: return OwnedRearBumperIndexes;
            case TuningPartType::Spoiler: return OwnedSpoilerIndexes;
            default: return OwnedExhaustIndexes;
        }
    }
    // The cast selects the non-const overload, without which this would call itself forever. It
    // returns a copy of the index and writes nothing.
    int DefaultIndex(TuningPartType kind) const { return const_cast<NewTuningCarData*>(this)->DefaultIndex(kind); }
    // The factory part, -1, counts as owned only if -1 was actually added to the list.
    bool IsOwned(TuningPartType kind, int id) const {
        return Contains(const_cast<NewTuningCarData*>(this)->OwnedIndexes(kind), id);
    }
    void AddOwnedIndex(TuningPartType kind, int index) { AddOwned(OwnedIndexes(kind), index); }

private:
    static bool Contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }
    // Appends at the end, so the list keeps the order in which parts were added: adding 3, 1, 3
    // gives {3, 1}.
    static void AddOwned(std::vector<int>& v, int id) {
        if (!Contains(v, id)) v.push_back(id);
    }
};

// The field names serve as the save keys, so renaming a field also changes what is looked up in
// existing saves.
CARLOT_JSON(NewTuningCarData, DefaultExhaustIndex, OwnedExhaustIndexes, DefaultFrontBumperIndex,
            OwnedFrontBumperIndexes, DefaultHoodIndex, OwnedHoodIndexes, DefaultMirrorIndex,
            OwnedMirrorIndexes, DefaultRearBumperIndex, OwnedRearBumperIndexes, DefaultSpoilerIndex,
            OwnedSpoilerIndexes)
