/*
 * Reads the JSON text of a root or office record while keeping the yard's car list out of the JSON
 * tree. The parser's events reach Handler, which passes them to the library's tree builder until
 * it meets the office's "carsData"; from there Reader writes them straight into CarSaveData
 * records, using tables of field names and operations. When the text ends, the tree is converted
 * into the record first and the cars are moved in after it. A false result means only that this
 * path did not take the text, and the record may be partly filled by then. Before the first read,
 * a self-check on a made-up yard compares this path with the tree reader, and a mismatch turns
 * streaming off for the rest of the run.
 */
#include "core/save/SaveTextReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "model/cars/CarSaveData.h"
#include "model/save/GameData.h"
#include "core/save/SaveCodec.h"
#include "engine/core/Log.h"

namespace save_text {
namespace {

using engine::Json;
class Reader;

// What a value arriving for one field (or one list element) does with it.
// Each returns false where the tree reader would throw.
struct ValueOps {
    bool (*scalar)(void* target, const Json& v, const char* name);  // number or boolean
    bool (*string)(void* target, const std::string& s, const char* name);
    bool (*null)(void* target);
    bool (*object)(void* target, Reader& r);
    bool (*array)(void* target, Reader& r);
};

// The types are erased here: `at` turns a record's address into the address of one field, and
// `ops` casts that address back to the field's type. The two must therefore come from the same
// member, which CARLOT_READ_FIELD ensures by taking both from one name.
struct FieldDesc {
    const char* name;
    const ValueOps* ops;
    void* (*at)(void* record);
};
using Table = std::span<const FieldDesc>;

// Specialized below for the record types that occur inside a car. Entries stand in the order in
// which the tree writes the members, because TableMatches compares position by position. The
// arrays behind the spans are static, so a frame can hold a table for as long as it needs.
template <class R>
Table TableOf();

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

// One open container of the car list.
struct Frame {
    enum class Kind { Record, List, Skip } kind = Kind::Skip;
    void* target = nullptr;           // the record, or the vector a list fills
    Table table;                      // a record's fields
    const ValueOps* element = nullptr;  // how a list takes each element
    int field = -1;                   // the field whose value comes next; -1 unknown
    // One bit per table index, so a table may have at most 64 entries.
    std::uint64_t seen = 0;           // fields met so far, by index
    int depth = 0;                    // open containers under an unknown member
};

// A stack of open containers, where the top frame decides what the next event means. It is active
// from the list's opening bracket until the matching closing one empties the stack.
class Reader {
public:
    void PushRecord(void* record, Table table) {
        Frame f;
        f.kind = Frame::Kind::Record;
        f.target = record;
        f.table = table;
        frames_.push_back(f);
    }
    void PushList(void* vec, const ValueOps* element) {
        Frame f;
        f.kind = Frame::Kind::List;
        f.target = vec;
        f.element = element;
        frames_.push_back(f);
    }
    void PushSkip() {
        Frame f;
        f.kind = Frame::Kind::Skip;
        // The container that starts the skip counts as the first open one, so its own end brings
        // the depth to 0.
        f.depth = 1;
        frames_.push_back(f);
    }
    bool Active() const { return !frames_.empty(); }

    // Where a value for the top frame goes: the field's operations and target,
    // or nothing (an unknown member, or inside one).
    struct Slot {
        const ValueOps* ops = nullptr;
        void* target = nullptr;
        const char* name = "";
        bool skip = false;
    };
    // Needs at least one open frame. For a list the target is the vector itself, not an element,
    // because the element operations append to it. The slot is a copy, so it stays usable when an
    // operation pushes a frame and `frames_` reallocates.
    Slot Current() {
        Frame& f = frames_.back();
        switch (f.kind) {
            case Frame::Kind::Skip: return {nullptr, nullptr, "", true};
            case Frame::Kind::List: return {f.element, f.target, ""};
            case Frame::Kind::Record:
                // The last key was not in the table, so its value is read past without touching
                // the record.
                if (f.field < 0) return {nullptr, nullptr, "", true};
                const FieldDesc& d = f.table[std::size_t(f.field)];
                return {d.ops, d.at(f.target), d.name};
        }
        return {};
    }

    bool Key(const std::string& k) {
        Frame& f = frames_.back();
        if (f.kind == Frame::Kind::Skip) return true;
        if (f.kind != Frame::Kind::Record) return false;
        const std::size_t n = f.table.size();
        // Fields come in declaration order: the next one first.
        std::size_t next = std::size_t(f.field + 1);
        // With `field` at -1 in a new record, the first guess is index 0; after field 4 it is
        // index 5. A member that was left out or moved fails the guess and is found by the full
        // scan. An unknown member sets `field` back to -1, so the guess after it starts at 0 again
        // and the scan usually does the work.
        int found = -1;
        if (next < n && k == f.table[next].name) {
            found = int(next);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                if (k == f.table[i].name) {
                    found = int(i);
                    break;
                }
        }
        f.field = found;
        // An unknown member is no failure: Current sees the negative index and has the value
        // skipped.
        if (found < 0) return true;
        // A repeated member: the tree keeps the last one whole; leave it to the tree.
        const std::uint64_t bit = std::uint64_t(1) << found;
        if (f.seen & bit) return false;
        f.seen |= bit;
        return true;
    }
    template <class Fn>
    bool Value(Fn&& apply) {
        Slot s = Current();
        if (s.skip) return true;
        return apply(s);
    }
    bool StartObject() {
        Slot s = Current();
        if (s.skip) return EnterSkipped();
        // The operation pushes the frame for the new container, or returns false when the field
        // does not take an object, which ends the parse.
        return s.ops->object(s.target, *this);
    }
    bool StartArray() {
        Slot s = Current();
        if (s.skip) return EnterSkipped();
        return s.ops->array(s.target, *this);
    }
    // A container inside a skipped value only deepens the skip.
    bool EnterSkipped() {
        // For an unknown member holding {"a":[1]}, the brace pushes a skip frame of depth 1 and
        // the bracket raises it to 2. The closing bracket lowers it to 1, and the closing brace to
        // 0, which removes the frame.
        if (frames_.back().kind == Frame::Kind::Skip)
            ++frames_.back().depth;
        else
            PushSkip();
        return true;
    }
    void End() {
        Frame& f = frames_.back();
        // Only a skip frame counts down; record and list frames close with their first end event.
        // Removing the list's own frame empties the stack, and later events go to the tree again.
        if (f.kind == Frame::Kind::Skip && --f.depth > 0) return;
        frames_.pop_back();
    }

private:
    std::vector<Frame> frames_;
};

bool Fail(void*) { return false; }
bool FailScalar(void*, const Json&, const char*) { return false; }
bool FailString(void*, const std::string&, const char*) { return false; }
bool FailContainer(void*, Reader&) { return false; }
// Accepts a null and leaves the target as it is, which is how a nested record takes one.
bool Keep(void*) { return true; }

// The clamp the tree reader applies to every fraction after parsing.
Json Number(const Json& v) {
    // ClampNumbers in Stream walks only the tree, which the cars never enter, so their fractions
    // are clamped one by one here. Integers and booleans pass unchanged.
    if (v.is_number_float()) return Json(save_codec::ClampNumber(v.get<double>()));
    return v;
}

// A field of type T.
template <class T>
struct FieldOps;

// Numbers, booleans and enumerations: converted by the tree reader's own code.
template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
struct FieldOps<T> {
    static bool Scalar(void* t, const Json& v, const char* name) {
        try {
            engine::json_detail::ReadValue(Number(v), *static_cast<T*>(t), name);
            return true;
        } catch (const std::exception&) {
            // A value that does not convert becomes a plain false, which stops the parser.
            return false;
        }
    }
    static constexpr ValueOps ops{Scalar, FailString, Fail, FailContainer, FailContainer};
};

// A text that may be null.
template <>
struct FieldOps<std::optional<std::string>> {
    // An empty text stays distinct from null: "" gives a set, empty string, while null resets the
    // optional.
    static bool String(void* t, const std::string& s, const char*) {
        *static_cast<std::optional<std::string>*>(t) = s;
        return true;
    }
    static bool Null(void* t) {
        static_cast<std::optional<std::string>*>(t)->reset();
        return true;
    }
    static constexpr ValueOps ops{FailScalar, String, Null, FailContainer, FailContainer};
};

// Elements of a list of E: a new element per value.
template <class E>
struct ElementOps {
    static std::vector<E>& Vec(void* t) { return *static_cast<std::vector<E>*>(t); }
    static bool Scalar(void* t, const Json& v, const char*) {
        if constexpr (std::is_arithmetic_v<E> || std::is_enum_v<E>) {
            try {
                Vec(t).push_back(Number(v).template get<E>());
                return true;
            } catch (const std::exception&) {
                return false;
            }
        } else {
            return false;
        }
    }
    // A null record element reads as a default one; a null number does not read.
    static bool Null(void* t) {
        if constexpr (std::is_class_v<E>) {
            // The default element is still appended, so the elements after it keep their positions
            // in the list.
            Vec(t).emplace_back();
            return true;
        } else {
            return false;
        }
    }
    static bool Object(void* t, Reader& r) {
        if constexpr (std::is_class_v<E>) {
            // The frame keeps a raw pointer to the new element. It stays valid because the vector
            // grows only at its next element, and that arrives after this record's frame has
            // closed.
            r.PushRecord(&Vec(t).emplace_back(), TableOf<E>());
            return true;
        } else {
            return false;
        }
    }
    static constexpr ValueOps ops{Scalar, FailString, Null, Object, FailContainer};
};

// A list replaces the field's content.
template <class E>
struct FieldOps<std::vector<E>> {
    static bool Array(void* t, Reader& r) {
        // Cleared before any element arrives, so values the field already held do not end up in
        // front of those read. An empty array therefore leaves an empty list.
        static_cast<std::vector<E>*>(t)->clear();
        r.PushList(t, &ElementOps<E>::ops);
        return true;
    }
    static constexpr ValueOps ops{FailScalar, FailString, Fail, FailContainer, Array};
};

// A nested record: read over the field's current values; null leaves them.
template <class R>
    requires std::is_class_v<R> && (!IsVector<R>::value)
struct FieldOps<R> {
    // Nothing is reset first, so members that the text leaves out keep what the record already
    // had.
    static bool Object(void* t, Reader& r) {
        r.PushRecord(t, TableOf<R>());
        return true;
    }
    static constexpr ValueOps ops{FailScalar, FailString, Keep, Object, FailContainer};
};

// The member's own spelling becomes the JSON key, its declared type picks the operations, and a
// lambda without captures serves as the plain function pointer for `at`. Renaming a member
// therefore changes the key looked for in the text.
#define CARLOT_READ_FIELD(R, f)                                   \
    FieldDesc {                                                   \
        #f, &FieldOps<decltype(R::f)>::ops, [](void* r) -> void* { \
            return &static_cast<R*>(r)->f;                        \
        }                                                         \
    }

template <>
Table TableOf<SaveVector3>() {
    static const FieldDesc t[] = {CARLOT_READ_FIELD(SaveVector3, x), CARLOT_READ_FIELD(SaveVector3, y),
                                  CARLOT_READ_FIELD(SaveVector3, z)};
    return t;
}
template <>
Table TableOf<CarPartObject>() {
    static const FieldDesc t[] = {CARLOT_READ_FIELD(CarPartObject, id), CARLOT_READ_FIELD(CarPartObject, state),
                                  CARLOT_READ_FIELD(CarPartObject, matID)};
    return t;
}
template <>
Table TableOf<LuxuryCarSelection>() {
    static const FieldDesc t[] = {CARLOT_READ_FIELD(LuxuryCarSelection, carIndex),
                                  CARLOT_READ_FIELD(LuxuryCarSelection, stickerIndex)};
    return t;
}
template <>
Table TableOf<NewTuningCarData>() {
    using T = NewTuningCarData;
    static const FieldDesc t[] = {
        CARLOT_READ_FIELD(T, DefaultExhaustIndex),     CARLOT_READ_FIELD(T, OwnedExhaustIndexes),
        CARLOT_READ_FIELD(T, DefaultFrontBumperIndex), CARLOT_READ_FIELD(T, OwnedFrontBumperIndexes),
        CARLOT_READ_FIELD(T, DefaultHoodIndex),        CARLOT_READ_FIELD(T, OwnedHoodIndexes),
        CARLOT_READ_FIELD(T, DefaultMirrorIndex),      CARLOT_READ_FIELD(T, OwnedMirrorIndexes),
        CARLOT_READ_FIELD(T, DefaultRearBumperIndex),  CARLOT_READ_FIELD(T, OwnedRearBumperIndexes),
        CARLOT_READ_FIELD(T, DefaultSpoilerIndex),     CARLOT_READ_FIELD(T, OwnedSpoilerIndexes)};
    return t;
}
template <>
Table TableOf<CarSaveData>() {
    using C = CarSaveData;
    // A member added to, removed from or renamed in the car's JSON form needs the same change
    // here. Otherwise TableMatches fails and Read returns false for both kinds of record.
    static const FieldDesc t[] = {
        CARLOT_READ_FIELD(C, name),
        CARLOT_READ_FIELD(C, specialID),
        CARLOT_READ_FIELD(C, pos),
        CARLOT_READ_FIELD(C, rot),
        CARLOT_READ_FIELD(C, mileage),
        CARLOT_READ_FIELD(C, year),
        CARLOT_READ_FIELD(C, gearType),
        CARLOT_READ_FIELD(C, damageValue),
        CARLOT_READ_FIELD(C, paintValue),
        CARLOT_READ_FIELD(C, dirtyValue),
        CARLOT_READ_FIELD(C, fuelValue),
        CARLOT_READ_FIELD(C, nosValue),
        CARLOT_READ_FIELD(C, expenseIncurred),
        CARLOT_READ_FIELD(C, modifiedIncurred),
        CARLOT_READ_FIELD(C, newTuningModifiedIncurred),
        CARLOT_READ_FIELD(C, damagedParts),
        CARLOT_READ_FIELD(C, paintedParts),
        CARLOT_READ_FIELD(C, customerSellPrice),
        CARLOT_READ_FIELD(C, buyPrice),
        CARLOT_READ_FIELD(C, sellPrice),
        CARLOT_READ_FIELD(C, currentColorHex),
        CARLOT_READ_FIELD(C, factoryColorHex),
        CARLOT_READ_FIELD(C, headLightColorHex),
        CARLOT_READ_FIELD(C, frontSuspension),
        CARLOT_READ_FIELD(C, rearSuspension),
        CARLOT_READ_FIELD(C, frontCamber),
        CARLOT_READ_FIELD(C, rearCamber),
        CARLOT_READ_FIELD(C, frontExtraTrackWidth),
        CARLOT_READ_FIELD(C, rearExtraTrackWidth),
        CARLOT_READ_FIELD(C, smoothes),
        CARLOT_READ_FIELD(C, metallic),
        CARLOT_READ_FIELD(C, exactlyKits),
        CARLOT_READ_FIELD(C, addableKits),
        CARLOT_READ_FIELD(C, currentKits),
        CARLOT_READ_FIELD(C, currentWheelType),
        CARLOT_READ_FIELD(C, wheelModelType),
        CARLOT_READ_FIELD(C, plateNumber),
        CARLOT_READ_FIELD(C, plateType),
        CARLOT_READ_FIELD(C, postName),
        CARLOT_READ_FIELD(C, IsCarHaveNewTuning),
        CARLOT_READ_FIELD(C, NewTuningData),
        CARLOT_READ_FIELD(C, isCarLuxury),
        CARLOT_READ_FIELD(C, luxuryCarSelection)};
    // The 43 entries use bits 0 to 42. Key shifts a 64-bit one by the index, and a shift by 64 or
    // more would be undefined.
    static_assert(std::size(t) <= 64, "the seen-set holds 64 fields");
    return t;
}
#undef CARLOT_READ_FIELD

// The parser's events: the yard's car list goes to the car reader, the rest
// of the file builds a tree as the plain parser would, without the list.
class Handler {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
    // Kept for containers that go to the tree only. "officeData" counts just in the Root object
    // and "carsData" just in the Office object; members of the same name elsewhere are ordinary
    // tree content.
    enum class Level : char { Root, Office, Other };

    // The tree is built directly in the caller's `root`. The false tells the tree builder not to
    // throw for parse errors.
    Handler(Json& root, bool rootIsGame) : dom_(root, false), rootIsGame_(rootIsGame) {}

    bool null() {
        if (cars_.Active()) return cars_.Value([](Reader::Slot& s) { return s.ops->null(s.target); });
        return Plain() && dom_.null();
    }
    // Scalar has already handed the value to the car reader when that is active, and Active() then
    // keeps it from reaching the tree as well. Asking a second time is sound because a scalar
    // neither opens nor closes a frame. The number events work the same way.
    bool boolean(bool v) { return Scalar(v) && (cars_.Active() || dom_.boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Scalar(v) && (cars_.Active() || dom_.number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) {
        return Scalar(v) && (cars_.Active() || dom_.number_unsigned(v));
    }
    bool number_float(Json::number_float_t v, const std::string& s) {
        return Scalar(v) && (cars_.Active() || dom_.number_float(v, s));
    }
    bool string(std::string& v) {
        if (cars_.Active())
            return cars_.Value([&](Reader::Slot& s) { return s.ops->string(s.target, v, s.name); });
        return Plain() && dom_.string(v);
    }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t n) {
        // Counted before the branches, so containers inside cars and skipped members use up the
        // same depth limit as those in the tree.
        if (!Deeper()) return false;
        if (cars_.Active()) return cars_.StartObject();
        if (awaitingCars_) return false;  // the list is not a list: the tree reader refuses it
        Level l = Level::Other;
        // The first container is the document itself: the whole record or, for an office file, the
        // office directly.
        if (levels_.empty())
            l = rootIsGame_ ? Level::Root : Level::Office;
        else if (officeNext_ && levels_.back() == Level::Root)
            l = Level::Office;
        officeNext_ = false;
        levels_.push_back(l);
        return dom_.start_object(n);
    }
    // In {"officeData":{"carsData":[{"year":2001}]}} the first key sets `officeNext_`, so the next
    // brace opens the Office level. "carsData" sets `awaitingCars_` and is not passed to the tree.
    // The bracket then pushes a list frame, the brace a record frame, and 2001 goes to the scalar
    // operation of `year`. After the closing bracket the reader is inactive, and the last two
    // braces close Office and Root in the tree.
    bool key(std::string& k) {
        if (cars_.Active()) return cars_.Key(k);
        const Level at = levels_.back();
        if (at == Level::Root && k == "officeData") {
            // A second "officeData" ends the streaming, since cars from the first one would
            // already be in `cars`.
            if (seenOffice_) return false;
            seenOffice_ = officeNext_ = true;
        } else if (at == Level::Office && k == "carsData") {
            // Kept out of the tree: the list is read as it streams by.
            if (seenCars_) return false;
            seenCars_ = awaitingCars_ = true;
            return true;
        }
        return dom_.key(k);
    }
    bool end_object() {
        --depth_;
        if (cars_.Active()) {
            // Containers taken by the car reader pushed no level and were not announced to the
            // tree, so neither may be closed here.
            cars_.End();
            return true;
        }
        levels_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        if (!Deeper()) return false;
        if (cars_.Active()) return cars_.StartArray();
        if (awaitingCars_) {
            awaitingCars_ = false;
            // The frame points at this handler's own `cars`, so the handler has to stay where it
            // is until the parse is over.
            cars_.PushList(&cars, &ElementOps<CarSaveData>::ops);
            return true;
        }
        officeNext_ = false;
        levels_.push_back(Level::Other);
        return dom_.start_array(n);
    }
    bool end_array() {
        --depth_;
        if (cars_.Active()) {
            cars_.End();
            return true;
        }
        levels_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    std::vector<CarSaveData> cars;
    bool seenCars_ = false;

private:
    // Deeper text goes to the tree reader, which refuses it with its reason.
    bool Deeper() { return ++depth_ <= engine::kMaxJsonDepth; }
    // A value outside the car list.
    bool Plain() {
        // A number, text, boolean or null stands where the car list should begin. Its key was
        // never given to the tree, so the value cannot go there either.
        if (awaitingCars_) return false;
        // "officeData" turned out to be a plain value such as null, so a later object must not be
        // taken for the office.
        officeNext_ = false;
        return true;
    }
    template <class V>
    bool Scalar(V v) {
        // Wrapping the value in a Json lets one scalar operation serve booleans and the three
        // number types.
        if (cars_.Active()) return cars_.Value([&](Reader::Slot& s) { return s.ops->scalar(s.target, Json(v), s.name); });
        return Plain();
    }

    Dom dom_;
    Reader cars_;
    std::vector<Level> levels_;
    bool rootIsGame_;
    bool seenOffice_ = false;
    bool officeNext_ = false;   // the next value is the root's officeData
    bool awaitingCars_ = false;  // the next value is the yard's car list
    int depth_ = 0;
};

// Streams `text`; the tree of everything but the car list in `rest`.
bool Stream(std::string_view text, bool rootIsGame, Json& rest, std::vector<CarSaveData>& cars, bool& haveCars) {
    // `cars` and `haveCars` are set only on success, while `rest` may hold part of a tree after a
    // failure. The parser also rejects text that goes on after the closing brace.
    Handler h(rest, rootIsGame);
    bool ok;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &h);
    } catch (const std::exception&) {
        return false;
    }
    // A document that is an array or a single value can parse without error, but neither is a
    // record.
    if (!ok || !rest.is_object()) return false;
    save_codec::ClampNumbers(rest);
    cars = std::move(h.cars);
    haveCars = h.seenCars_;
    return true;
}

template <class R>
bool ReadRest(const Json& rest, R& fresh) {
    // Fields converted before a throw may already be in `fresh`; nothing here rolls them back.
    try {
        rest.get_to(fresh);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadGame(std::string_view text, GameData& fresh) {
    Json rest;
    std::vector<CarSaveData> cars;
    bool haveCars = false;
    if (!Stream(text, true, rest, cars, haveCars) || !ReadRest(rest, fresh)) return false;
    // Done after ReadRest, which fills the office from a tree without the list. `haveCars` tells a
    // list that was absent, which leaves the record's cars alone, from an empty one, which
    // replaces them. Without an office there is nowhere to put the cars.
    if (haveCars && fresh.officeData) fresh.officeData->carsData = std::move(cars);
    return true;
}

bool ReadOffice(std::string_view text, OfficeSaveData& fresh) {
    Json rest;
    std::vector<CarSaveData> cars;
    bool haveCars = false;
    if (!Stream(text, false, rest, cars, haveCars) || !ReadRest(rest, fresh)) return false;
    if (haveCars) fresh.carsData = std::move(cars);
    return true;
}

// The tables name the records' fields as the tree writes them.
template <class R>
bool TableMatches() {
    // A default record's JSON form shows which members the tree writes. The size test catches an
    // added or dropped member, and the comparison by position a renamed or moved one. Types are
    // not compared here; the probe covers the reading of values.
    const Json tree = R{};
    Table t = TableOf<R>();
    if (tree.size() != t.size()) return false;
    std::size_t i = 0;
    for (auto it = tree.begin(); it != tree.end(); ++it, ++i)
        if (it.key() != t[i].name) return false;
    return true;
}

// The yard for the self-check. A new car field should get a value here that differs from its
// default, because a field that is skipped and one that is read look the same when both end up at
// the default.
OfficeSaveData ProbeYard() {
    OfficeSaveData o;
    // Two cars make the reader close one record and start another in the same list. They differ in
    // `year`, and only the first sets `specialID`.
    for (int i = 0; i < 2; ++i) {
        CarSaveData c;
        // The quotes need escaping in the text and the last character takes two bytes in UTF-8, so
        // both have to survive the round trip.
        c.name = "A \"B\" \xC3\xA9";
        if (i == 0) c.specialID = "S1";
        c.pos = {1.5f, -0.1f, 3e9f};
        c.rot = {0.0f, 90.0f, 1e-7f};
        c.mileage = 12345.6f;
        c.year = 2001 + i;
        c.gearType = CarData::GearType::Automatic;
        c.damageValue = 0.1f;
        c.paintValue = 0.2f;
        c.dirtyValue = 0.3f;
        c.fuelValue = 0.4f;
        c.nosValue = 0.5f;
        c.expenseIncurred = 1.0f;
        c.modifiedIncurred = 2.0f;
        c.newTuningModifiedIncurred = 3.0f;
        // The last number is 2 here and 3 in the painted part, so mixing up the two lists would
        // show in the comparison.
        c.damagedParts.push_back({CarPartController::CarPartID::Hood, CarPartController::CarPartState::Changed, 2});
        c.paintedParts.push_back({CarPartController::CarPartID::Hood, CarPartController::CarPartState::Changed, 3});
        c.customerSellPrice = 4.0f;
        c.buyPrice = 5.0f;
        c.sellPrice = 6.0f;
        c.currentColorHex = "A1B2C3";
        c.factoryColorHex = "FFFFFF";
        c.headLightColorHex = "000000";
        c.frontSuspension = 0.6f;
        c.rearSuspension = 0.7f;
        c.frontCamber = 0.8f;
        c.rearCamber = 0.9f;
        c.frontExtraTrackWidth = 1.1f;
        c.rearExtraTrackWidth = 1.2f;
        c.smoothes = 1.3f;
        c.metallic = 1.4f;
        c.exactlyKits = {CarData::CarKit::DefaultKit};
        c.addableKits = {CarData::CarKit::DriftKit};
        c.currentKits = {CarData::CarKit::Turbo, CarData::CarKit::DefaultKit};
        c.currentWheelType = 7;
        c.wheelModelType = 8;
        c.plateNumber = "34 HV 1";
        c.plateType = 9;
        c.postName = "post";
        c.IsCarHaveNewTuning = true;
        auto& t = c.NewTuningData;
        t.DefaultExhaustIndex = 1;
        t.OwnedExhaustIndexes = {1, 2};
        t.DefaultFrontBumperIndex = 2;
        t.OwnedFrontBumperIndexes = {3};
        t.DefaultHoodIndex = 3;
        t.OwnedHoodIndexes = {4};
        t.DefaultMirrorIndex = 4;
        t.OwnedMirrorIndexes = {5};
        t.DefaultRearBumperIndex = 5;
        t.OwnedRearBumperIndexes = {6};
        t.DefaultSpoilerIndex = 6;
        t.OwnedSpoilerIndexes = {7};
        c.isCarLuxury = true;
        c.luxuryCarSelection = {4, 5};
        o.carsData.push_back(std::move(c));
    }
    return o;
}

bool StreamingIsInStep() {
    // Initialized once, even when several threads ask first, so the probe is read and the warning
    // logged at most once per run.
    static const bool ok = [] {
        bool same = TableMatches<CarSaveData>() && TableMatches<SaveVector3>() && TableMatches<CarPartObject>() &&
                    TableMatches<NewTuningCarData>() && TableMatches<LuxuryCarSelection>();
        // The probe is worth reading only when the tables already match by name.
        if (same) {
            const OfficeSaveData probe = ProbeYard();
            const std::string text = save_codec::Dump(Json(probe));
            OfficeSaveData byTree, byStream;
            save_codec::Parse(text).get_to(byTree);
            // ReadOffice is called directly because Read would come back into this function while
            // its static is still being initialized. Comparing the dumped texts checks all members
            // the tree writes without needing an equality operator on the records.
            same = ReadOffice(text, byStream) &&
                   save_codec::Dump(Json(byStream)) == save_codec::Dump(Json(byTree));
        }
        if (!same)
            engine::Debug::LogWarning("The car record's fields changed; saves are read through the JSON tree");
        return same;
    }();
    return ok;
}

}  // namespace

bool StreamingReaderInUse() { return StreamingIsInStep(); }

// When the check has failed, `fresh` is left untouched, because ReadGame is not called. False
// therefore covers both streaming being off and a text this path refuses, so it does not prove the
// text unreadable.
bool Read(std::string_view text, GameData& fresh) { return StreamingIsInStep() && ReadGame(text, fresh); }

bool Read(std::string_view text, OfficeSaveData& fresh) { return StreamingIsInStep() && ReadOffice(text, fresh); }

}  // namespace save_text
