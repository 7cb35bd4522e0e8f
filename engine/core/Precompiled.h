#pragma once
// Compiled once per build and put in front of every game and test source
// (cmake/Precompiled.cmake): the standard library, the JSON and maths
// libraries and the engine's core headers, which nearly every file reaches.
// Only headers that rarely change belong here: touching one rebuilds all.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Action.h"
#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
