#pragma once
// The static hub through which components find each other. Providers set a
// getter while they are enabled and clear it when disabled; listeners add
// their handlers while enabled. Callers test a getter or channel before use
// (IsSet()), except for the channels that start with an empty handler.
//
// This header brings the whole hub; a file that only raises or answers some
// fields includes just their group (UIEvents.h, HubNotices.h, HubPaths.h...),
// so that a change to one group does not rebuild every user of the hub.
#include "base/hub/HubFields.h"
#include "base/hub/HubPaths.h"

namespace EventManager {
// Every field back to how the program starts (fresh sub-hubs, the empty
// handlers, every other field unset).
void ResetForTests();
}  // namespace EventManager
