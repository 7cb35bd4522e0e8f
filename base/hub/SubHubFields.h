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
#include "engine/core/Action.h"
#include "engine/core/Object.h"

#define CARLOT_SUB_HUB_HANDLE_(o, type, name) engine::Ref<type> name;
#define CARLOT_SUB_HUB_GETTER_(o, type, name) engine::Getter<type> name;
#define CARLOT_SUB_HUB_UNSET_(o, name, ...) engine::Action<__VA_ARGS__> name;
#define CARLOT_SUB_HUB_EMPTY_(o, name, ...) engine::Action<__VA_ARGS__> name{[](auto&&...) {}};
#define CARLOT_SUB_HUB_DECLARE(FIELDS) \
    FIELDS(_, CARLOT_SUB_HUB_HANDLE_, CARLOT_SUB_HUB_GETTER_, CARLOT_SUB_HUB_UNSET_, CARLOT_SUB_HUB_EMPTY_)
