/*
 * Writes the whole price table to the log as JSON.
 */
#include "online/HVPaymentInfo.h"

#include "engine/core/Log.h"

void HVPaymentInfo::WriteBackUp() const { engine::Debug::Log(engine::ToJson(*this)); }
