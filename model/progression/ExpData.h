#pragma once
#include "base/hub/ExpData.h"
