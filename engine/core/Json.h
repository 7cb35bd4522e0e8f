#pragma once
// JSON records on nlohmann ordered_json.
//
//   struct Record { int a = 1; std::string b; };
//   CARLOT_JSON(Record, a, b)   // at namespace scope, next to the type
//
// Writing lists the fields in declaration order. Reading overwrites an
// existing object: missing keys keep their values, unknown keys are ignored,
// a wrong type throws nlohmann::json::exception (use FromJsonOverwrite to get
// a bool and a message instead). Enumerations are written as numbers; empty
// optionals and pointers as null.
#include <nlohmann/json.hpp>

#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ForEach.h"

namespace engine {
using Json = nlohmann::ordered_json;
}

namespace nlohmann {
template <class T>
struct adl_serializer<std::optional<T>> {
    template <class J>
    static void to_json(J& j, const std::optional<T>& v) {
        if (v)
            j = *v;
        else
            j = nullptr;
    }
    template <class J>
    static void from_json(const J& j, std::optional<T>& v) {
        if (j.is_null())
            v.reset();
        else {
            if (!v) v.emplace();
            j.get_to(*v);
        }
    }
};
template <class T>
struct adl_serializer<std::shared_ptr<T>> {
    template <class J>
    static void to_json(J& j, const std::shared_ptr<T>& v) {
        if (v)
            j = *v;
        else
            j = nullptr;
    }
    template <class J>
    static void from_json(const J& j, std::shared_ptr<T>& v) {
        if (j.is_null())
            v.reset();
        else {
            if (!v) v = std::make_shared<T>();
            j.get_to(*v);
        }
    }
};
}  // namespace nlohmann

namespace engine::json_detail {
inline void RequireObject(const Json& j, const char* type) {
    if (!j.is_object() && !j.is_null())
        throw Json::type_error::create(302, std::string("type must be object for ") + type + ", but is " + j.type_name(),
                                       &j);
}

template <class T>
void ReadValue(const Json& e, T& out, const char*) {
    e.get_to(out);
}
// A number beyond a float's range would read as infinity, which writes back as
// null and then no longer reads: refuse it with the field's name instead.
inline void ReadValue(const Json& e, float& out, const char* name) {
    if (e.is_number_float()) {
        const double d = e.get<double>();
        if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max())
            throw Json::out_of_range::create(406, std::string(name) + ": " + e.dump() + " is out of range for a float",
                                             &e);
    }
    e.get_to(out);
}
// A fraction beyond the whole-number range has no int to become.
inline void ReadValue(const Json& e, int& out, const char* name) {
    if (e.is_number_float()) {
        const double d = e.get<double>();
        if (!(d > -2147483649.0 && d < 2147483648.0))
            throw Json::out_of_range::create(406, std::string(name) + ": " + e.dump() + " is out of range for an int",
                                             &e);
    }
    e.get_to(out);
}
inline void ReadValue(const Json& e, std::vector<float>& out, const char* name) {
    if (!e.is_array()) {
        e.get_to(out);  // the library's own message
        return;
    }
    std::vector<float> values;
    values.reserve(e.size());
    for (const auto& x : e) ReadValue(x, values.emplace_back(), name);
    out = std::move(values);
}

// Fields are written in declaration order, so the next field read is almost
// always the member at the cursor; only then is the object searched. Keys in
// a parsed object are unique, so either way finds the same member.
template <class T>
void ReadField(const Json& j, Json::const_iterator& cursor, const char* name, T& out) {
    if (cursor != j.end() && cursor.key() == name) {
        ReadValue(*cursor, out, name);
        ++cursor;
        return;
    }
    auto it = j.find(name);
    if (it == j.end()) return;
    ReadValue(*it, out, name);
    cursor = std::next(it);
}
}  // namespace engine::json_detail

#define CARLOT_JSON_TO_FIELD(f) j[#f] = v.f;
#define CARLOT_JSON_FROM_FIELD(f) ::engine::json_detail::ReadField(j, cursor_, #f, v.f);

#define CARLOT_JSON(Type, ...)                                                       \
    inline void to_json(::engine::Json& j, const Type& v) {                          \
        j = ::engine::Json::object();                                                \
        CARLOT_PP_FOR_EACH(CARLOT_JSON_TO_FIELD, __VA_ARGS__)                        \
    }                                                                                \
    inline void from_json(const ::engine::Json& j, Type& v) {                        \
        ::engine::json_detail::RequireObject(j, #Type);                              \
        if (j.is_null()) return;                                                     \
        auto cursor_ = j.begin();                                                    \
        CARLOT_PP_FOR_EACH(CARLOT_JSON_FROM_FIELD, __VA_ARGS__)                      \
    }

// Inside a class body, for records with private fields.
#define CARLOT_JSON_FRIEND(Type, ...)                                                \
    friend void to_json(::engine::Json& j, const Type& v) {                          \
        j = ::engine::Json::object();                                                \
        CARLOT_PP_FOR_EACH(CARLOT_JSON_TO_FIELD, __VA_ARGS__)                        \
    }                                                                                \
    friend void from_json(const ::engine::Json& j, Type& v) {                        \
        ::engine::json_detail::RequireObject(j, #Type);                              \
        if (j.is_null()) return;                                                     \
        auto cursor_ = j.begin();                                                    \
        CARLOT_PP_FOR_EACH(CARLOT_JSON_FROM_FIELD, __VA_ARGS__)                      \
    }

namespace engine {

// Compact text (no spaces), fields in declaration order.
template <class T>
std::string ToJson(const T& value, bool pretty = false) {
    Json j = value;
    return pretty ? j.dump(2) : j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Deepest nesting a document may have: every reader of the tree (copy, dump,
// from_json) recurses once per level, so deeper input is refused at parse time.
inline constexpr int kMaxJsonDepth = 256;

// Parses a document; nullopt (and `error`) when malformed or nested deeper
// than `maxDepth`.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);

// Parses `text` over `value`. On failure returns false, fills `error`, and
// `value` may be partly overwritten (callers that need all-or-nothing parse
// into a copy).
template <class T>
bool FromJsonOverwrite(std::string_view text, T& value, std::string* error = nullptr) {
    std::string parseError;
    auto j = ParseJson(text, &parseError);
    if (!j) {
        if (error) *error = parseError;
        return false;
    }
    try {
        j->get_to(value);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Parses a new record (fields not named keep their defaults).
template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    T value{};
    if (!FromJsonOverwrite(text, value, error)) return std::nullopt;
    return value;
}


}  // namespace engine
