#pragma once
// Each sub-hub writes its fields once, as a list macro
//   CARLOT_<NAME>_FIELDS(O, HANDLE, GETTER, UNSET, EMPTY)
// whose entries are
//   HANDLE(O, type, name)     a weak handle to a scene object, starts empty
//   GETTER(O, type, name)     a getter, starts unset
//   UNSET(O, name, args...)   a channel with no handler
//   EMPTY(O, name, args...)   a channel that starts with one empty handler
// O is passed through untouched (the owner's name, for lists that walk every
// sub-hub, such as the hub test's starting state). The class declares its
// fields with CARLOT_SUB_HUB_DECLARE; a fresh instance is the starting state.
//
// EventManager is a namespace that each group header adds its part to, so a
// file includes only the groups it uses: a sub-hub's header holds its
// instance (CARLOT_SUB_HUB_INSTANCE), and the top-level fields come in small
// lists CARLOT_HUB_<GROUP>_FIELDS(GETTER, UNSET, EMPTY) declared with
// CARLOT_HUB_DECLARE (see HubFields.h for the entries).
#include "engine/core/Action.h"
#include "engine/core/Object.h"

#define CARLOT_SUB_HUB_HANDLE_(o, type, name) engine::Ref<type> name;
#define CARLOT_SUB_HUB_GETTER_(o, type, name) engine::Getter<type> name;
#define CARLOT_SUB_HUB_UNSET_(o, name, ...) engine::Action<__VA_ARGS__> name;
#define CARLOT_SUB_HUB_EMPTY_(o, name, ...) engine::Action<__VA_ARGS__> name{[](auto&&...) {}};
#define CARLOT_SUB_HUB_DECLARE(FIELDS) \
    FIELDS(_, CARLOT_SUB_HUB_HANDLE_, CARLOT_SUB_HUB_GETTER_, CARLOT_SUB_HUB_UNSET_, CARLOT_SUB_HUB_EMPTY_)

#define CARLOT_SUB_HUB_INSTANCE(name) \
    namespace EventManager {          \
    inline ::name name;               \
    }

#define CARLOT_HUB_GETTER_(type, name) inline engine::Getter<type> name;
#define CARLOT_HUB_UNSET_(name, ...) inline engine::Action<__VA_ARGS__> name;
#define CARLOT_HUB_EMPTY_(name, ...) inline engine::Action<__VA_ARGS__> name{[](auto&&...) {}};
#define CARLOT_HUB_DECLARE(FIELDS)                                      \
    namespace EventManager {                                            \
    FIELDS(CARLOT_HUB_GETTER_, CARLOT_HUB_UNSET_, CARLOT_HUB_EMPTY_)    \
    }
