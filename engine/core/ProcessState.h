#pragma once
// The one list of process-wide state: statics, singletons and the hub each
// register how to go back to how the program starts, and ResetAll() runs them
// in layer order (scene objects first, since their OnDisable clears hub
// getters). Tests reset through it instead of keeping their own lists.
//
// A class registers from the file that holds its state:
//   CARLOT_PROCESS_STATE(CashManager, engine::ResetOrder::GameCore, &CashManager::ResetForTests);
// or, for a header-only class, with an inline static member:
//   static inline const engine::ProcessStateEntry resetEntry_{"Time", engine::ResetOrder::Engine, &ResetForTests};
#include <string>
#include <vector>

namespace engine {

enum class ResetOrder {
    SceneObjects,  // the runtime and every object in it
    Hub,           // the event hub
    Engine,        // platform statics
    GameCore,      // money, saves, clock, economy, helpers
    Panels,        // the panel framework, input and settings
    Subsystems,    // cars, services, driving, online and the rest
};

class ProcessState {
public:
    using ResetFn = void (*)();

    // Registering the same name twice keeps the first.
    static void Register(const char* name, ResetOrder order, ResetFn reset);
    // Every registered reset, by order and then by name.
    static void ResetAll();
    // "order:name" of each entry, in the order ResetAll runs them.
    static std::vector<std::string> Entries();
};

struct ProcessStateEntry {
    ProcessStateEntry(const char* name, ResetOrder order, ProcessState::ResetFn reset) {
        ProcessState::Register(name, order, reset);
    }
};

}  // namespace engine

#define CARLOT_PROCESS_STATE_CAT2_(a, b) a##b
#define CARLOT_PROCESS_STATE_CAT_(a, b) CARLOT_PROCESS_STATE_CAT2_(a, b)
#define CARLOT_PROCESS_STATE(name, order, reset)                                                            \
    [[maybe_unused]] static const ::engine::ProcessStateEntry CARLOT_PROCESS_STATE_CAT_(carlotProcessState_, \
                                                                                     __LINE__) {           \
        #name, order, reset                                                                                \
    }
