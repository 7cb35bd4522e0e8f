/*
 * Keeps one table of named reset functions that Register fills, often while statics are still
 * being built, and that ResetAll runs and Entries prints. Both work from the same sorted copy, so
 * the order they follow does not depend on which file registered first.
 */
#include "engine/core/ProcessState.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace engine {
namespace {

struct Entry {
    const char* name;
    ResetOrder order;
    ProcessState::ResetFn reset;
};

// Built on first use, so entries registered during static initialisation of
// any file find it ready.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<Entry> Sorted() {
    // A copy, so a reset that registers something cannot disturb the loop in ResetAll.
    auto entries = Registry();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Layer before name: Hub (1) precedes Engine (2).
        if (a.order != b.order) return a.order < b.order;
        return std::strcmp(a.name, b.name) < 0;
    });
    return entries;
}

}  // namespace

void ProcessState::Register(const char* name, ResetOrder order, ResetFn reset) {
    if (!name || !reset) return;
    auto& entries = Registry();
    for (const auto& e : entries)
        if (std::strcmp(e.name, name) == 0) return;
    entries.push_back({name, order, reset});
}

void ProcessState::ResetAll() {
    for (const auto& e : Sorted()) e.reset();
}

std::vector<std::string> ProcessState::Entries() {
    std::vector<std::string> out;
    for (const auto& e : Sorted()) out.push_back(std::to_string(static_cast<int>(e.order)) + ":" + e.name);
    return out;
}

}  // namespace engine
