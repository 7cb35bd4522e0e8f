#pragma once
// Whether the crash-safe writes (the save files, the preference store) flush
// each write to the disk. On unless turned off. A killed game sees old or new
// files either way; only a power cut could lose writes that were not flushed.
// A simulation that writes thousands of saves (the calendar's long runs) turns
// it off, since the disk's flushes, not the game, would set its pace.
namespace engine::durability {

void SetFlushToDisk(bool on);
bool FlushToDisk();

}  // namespace engine::durability
