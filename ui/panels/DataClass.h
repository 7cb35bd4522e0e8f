#pragma once
// A small serialisable record kept with the panel framework; nothing reads it.
#include <string>

#include "engine/core/Json.h"

struct DataClass {
    std::string value = "test";
    std::string data = "test2";
    int valueINT = 5;
};
CARLOT_JSON(DataClass, value, data, valueINT)
