#pragma once
#include "core/hub/ExpData.h"
