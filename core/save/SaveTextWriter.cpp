/*
 * Turns save records into compact JSON text, writing the cars field by field and leaving the small
 * rest to the JSON tree. One Writer appends to one string and keeps track of the commas, so the
 * root record, the yard and its cars nest by passing that Writer down. The public Write functions
 * first ask DirectIsInStep, which compares two sample cars with the tree's dump once per run;
 * after a mismatch they dump the whole record through the tree. The order of the calls in WriteCar
 * is the order of the text, so it has to follow the tree's order.
 */
#include "core/save/SaveTextWriter.h"

#include <charconv>

#include "model/cars/SaveVector3.h"
#include "model/save/GameData.h"
#include "core/save/SaveCodec.h"
#include "engine/core/Log.h"

namespace save_text {
namespace {

using engine::Json;
using Serializer = nlohmann::detail::serializer<Json>;

// Appends JSON to a string it does not own, so the string must outlive the writer. first_ is true
// while the next item needs no comma: Begin sets it, and Value, Raw and End clear it. For x = 1
// and y = 2 the calls give {"x":1, then Key sees first_ false and puts a comma before "y":2.
// Nothing checks the nesting: the caller puts Key before a member's value and Next before a list
// element.
class Writer {
public:
    // The serializer appends to the same string as the direct writes, so both kinds of output land
    // in call order. With the replace handler, invalid UTF-8 in a text becomes the replacement
    // character instead of throwing halfway through a save.
    explicit Writer(std::string& out)
        : out_(out), ser_(nlohmann::detail::output_adapter<char, std::string>(out), ' ', Json::error_handler_t::replace) {}

    void Begin(char c) {
        out_.push_back(c);
        first_ = true;
    }
    void End(char c) {
        out_.push_back(c);
        first_ = false;
    }
    void Key(const char* k) {
        if (!first_) out_.push_back(',');
        first_ = true;
        out_.push_back('"');
        out_ += k;  // field names need no escaping
        out_ += "\":";
    }
    // Leaves first_ alone; the element that follows changes it through Begin, Value or Raw.
    void Next() {
        if (!first_) out_.push_back(',');
    }
    // A value already written as text by this writer.
    void Raw(std::string_view text) {
        // Copied as it is, so the text must be one complete JSON value.
        out_ += text;
        first_ = false;
    }
    // Any value the tree can hold, dumped by the tree's own serializer so that
    // numbers and texts come out the same.
    template <class T>
    void Value(const T& v) {
        // Numbers and enums skip the serializer; an enum goes out as its number. The longest int,
        // -2147483648, takes 11 of the 16 characters, and r.ptr marks the end because to_chars
        // adds no terminator.
        if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
            char buf[16];
            auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
            out_.append(buf, r.ptr);
        } else if constexpr (std::is_same_v<T, bool>) {
            out_ += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, Json>) {
            ser_.dump(v, false, false, 0);
        } else {
            // Floats, texts and other types are wrapped in a Json for this one dump.
            ser_.dump(Json(v), false, false, 0);
        }
        first_ = false;
    }
    template <class T>
    void Field(const char* k, const T& v) {
        Key(k);
        Value(v);
    }
    // Overload resolution prefers this to the template for an optional text. An unset one becomes
    // null, while a set but empty one stays "".
    void Field(const char* k, const std::optional<std::string>& v) {
        Key(k);
        if (v)
            Value(*v);
        else {
            out_ += "null";
            first_ = false;
        }
    }
    // An empty list comes out as [], since End writes no comma.
    template <class T>
    void List(const char* k, const std::vector<T>& v) {
        Key(k);
        Begin('[');
        for (const auto& e : v) {
            Next();
            Value(e);
        }
        End(']');
    }

    std::string& out_;

private:
    Serializer ser_;
    bool first_ = true;
};

void WriteVector(Writer& w, const char* k, const SaveVector3& v) {
    w.Key(k);
    w.Begin('{');
    w.Field("x", v.x);
    w.Field("y", v.y);
    w.Field("z", v.z);
    w.End('}');
}

// Each part's Begin starts a new comma count for its own members, and its End clears first_, so
// Next puts a comma before the second part but not the first.
void WriteParts(Writer& w, const char* k, const std::vector<CarPartObject>& parts) {
    w.Key(k);
    w.Begin('[');
    for (const auto& p : parts) {
        w.Next();
        w.Begin('{');
        w.Field("id", p.id);
        w.Field("state", p.state);
        w.Field("matID", p.matID);
        w.End('}');
    }
    w.End(']');
}

// A field added to, removed from or moved in the car record needs the same change here. Until then
// DirectIsInStep finds the texts different and the saves go through the slower tree.
void WriteCar(Writer& w, const CarSaveData& c) {
    w.Begin('{');
    w.Field("name", c.name);
    w.Field("specialID", c.specialID);
    WriteVector(w, "pos", c.pos);
    WriteVector(w, "rot", c.rot);
    w.Field("mileage", c.mileage);
    w.Field("year", c.year);
    w.Field("gearType", c.gearType);
    w.Field("damageValue", c.damageValue);
    w.Field("paintValue", c.paintValue);
    w.Field("dirtyValue", c.dirtyValue);
    w.Field("fuelValue", c.fuelValue);
    w.Field("nosValue", c.nosValue);
    w.Field("expenseIncurred", c.expenseIncurred);
    w.Field("modifiedIncurred", c.modifiedIncurred);
    w.Field("newTuningModifiedIncurred", c.newTuningModifiedIncurred);
    WriteParts(w, "damagedParts", c.damagedParts);
    WriteParts(w, "paintedParts", c.paintedParts);
    w.Field("customerSellPrice", c.customerSellPrice);
    w.Field("buyPrice", c.buyPrice);
    w.Field("sellPrice", c.sellPrice);
    w.Field("currentColorHex", c.currentColorHex);
    w.Field("factoryColorHex", c.factoryColorHex);
    w.Field("headLightColorHex", c.headLightColorHex);
    w.Field("frontSuspension", c.frontSuspension);
    w.Field("rearSuspension", c.rearSuspension);
    w.Field("frontCamber", c.frontCamber);
    w.Field("rearCamber", c.rearCamber);
    w.Field("frontExtraTrackWidth", c.frontExtraTrackWidth);
    w.Field("rearExtraTrackWidth", c.rearExtraTrackWidth);
    w.Field("smoothes", c.smoothes);
    w.Field("metallic", c.metallic);
    w.List("exactlyKits", c.exactlyKits);
    w.List("addableKits", c.addableKits);
    w.List("currentKits", c.currentKits);
    w.Field("currentWheelType", c.currentWheelType);
    w.Field("wheelModelType", c.wheelModelType);
    w.Field("plateNumber", c.plateNumber);
    w.Field("plateType", c.plateType);
    w.Field("postName", c.postName);
    w.Field("IsCarHaveNewTuning", c.IsCarHaveNewTuning);
    const auto& t = c.NewTuningData;
    w.Key("NewTuningData");
    w.Begin('{');
    w.Field("DefaultExhaustIndex", t.DefaultExhaustIndex);
    w.List("OwnedExhaustIndexes", t.OwnedExhaustIndexes);
    w.Field("DefaultFrontBumperIndex", t.DefaultFrontBumperIndex);
    w.List("OwnedFrontBumperIndexes", t.OwnedFrontBumperIndexes);
    w.Field("DefaultHoodIndex", t.DefaultHoodIndex);
    w.List("OwnedHoodIndexes", t.OwnedHoodIndexes);
    w.Field("DefaultMirrorIndex", t.DefaultMirrorIndex);
    w.List("OwnedMirrorIndexes", t.OwnedMirrorIndexes);
    w.Field("DefaultRearBumperIndex", t.DefaultRearBumperIndex);
    w.List("OwnedRearBumperIndexes", t.OwnedRearBumperIndexes);
    w.Field("DefaultSpoilerIndex", t.DefaultSpoilerIndex);
    w.List("OwnedSpoilerIndexes", t.OwnedSpoilerIndexes);
    w.End('}');
    w.Field("isCarLuxury", c.isCarLuxury);
    w.Key("luxuryCarSelection");
    w.Begin('{');
    w.Field("carIndex", c.luxuryCarSelection.carIndex);
    w.Field("stickerIndex", c.luxuryCarSelection.stickerIndex);
    w.End('}');
    w.End('}');
}

// Writes without asking DirectIsInStep. The self-check itself calls this, and going through Write
// there would enter the initialisation of its static a second time.
std::string DirectCar(const CarSaveData& c) {
    std::string out;
    Writer w(out);
    WriteCar(w, c);
    return out;
}

// A record with a value in every field that the writer must get right.
CarSaveData Probe() {
    CarSaveData c;
    // The quotes test escaping, the three pos values test a fraction, a negative number and a
    // large one, and the filled lists test elements, commas and enums, which a default record may
    // leave out.
    c.name = "A \"B\"";
    c.pos = {1.5f, -0.1f, 3e9f};
    c.mileage = 12345.6f;
    c.gearType = CarData::GearType::Automatic;
    c.damagedParts.push_back({CarPartController::CarPartID::Hood, CarPartController::CarPartState::Changed, 2});
    c.currentKits = {CarData::CarKit::Turbo};
    c.NewTuningData.OwnedHoodIndexes = {1, 2};
    c.luxuryCarSelection.carIndex = 4;
    return c;
}

// The static runs the comparison on the first call and keeps the verdict for the rest of the run,
// so the cost and the warning come at most once. The default car covers the unset values, Probe
// the filled ones.
bool DirectIsInStep() {
    static const bool ok = [] {
        for (const CarSaveData& c : {CarSaveData{}, Probe()})
            if (DirectCar(c) != save_codec::Dump(Json(c))) {
                engine::Debug::LogWarning("The car record's fields changed; saves are written through the JSON tree");
                return false;
            }
        return true;
    }();
    return ok;
}

// The self-check compares car records only, so the office's own fields and their order are kept in
// step with the tree by hand.
void WriteOffice(Writer& w, const OfficeSaveData& o) {
    w.Begin('{');
    w.Field("officeName", o.officeName);
    w.Field("subOfficeIndex", o.subOfficeIndex);
    w.Field("letterSpace", o.letterSpace);
    w.Field("letterSize", o.letterSize);
    w.Field("letterSizeMultiplier", o.letterSizeMultiplier);
    w.Field("letterColorID", o.letterColorID);
    w.Field("towSlotID", o.towSlotID);
    w.Field("haveEmployee", o.haveEmployee);
    w.Key("carsData");
    w.Begin('[');
    for (const auto& c : o.carsData) {
        w.Next();
        WriteCar(w, c);
    }
    w.End(']');
    // The small rest through the tree.
    OfficeSaveData lists;
    // Only these two lists are copied, so the conversion never touches the cars. The resulting
    // tree also holds the default office fields, which are ignored: just the two members are
    // picked out of it.
    lists.iapCarDatas = o.iapCarDatas;
    lists.caseCarDatas = o.caseCarDatas;
    Json rest = lists;
    w.Field("iapCarDatas", rest["iapCarDatas"]);
    w.Field("caseCarDatas", rest["caseCarDatas"]);
    w.Field("isDataCorrect", o.isDataCorrect);
    w.End('}');
}

}  // namespace

bool DirectWriterInUse() { return DirectIsInStep(); }

std::string Write(const CarSaveData& c) {
    if (!DirectIsInStep()) return save_codec::Dump(Json(c));
    return DirectCar(c);
}

std::string Write(const OfficeSaveData& o) {
    if (!DirectIsInStep()) return save_codec::Dump(Json(o));
    std::string out;
    // For 10 cars this reserves 4096 + 15360 = 19456 bytes.
    out.reserve(4096 + 1536 * o.carsData.size());  // about what a car takes, so the text grows once at most
    Writer w(out);
    WriteOffice(w, o);
    return out;
}

std::string Write(const GameData& g) { return Write(g, nullptr); }

// officeText must be the text of this same g.officeData, as it goes in unread. It is ignored when
// the record has no office, and also when the self-check failed, since the tree then writes
// everything. A null pointer means the yard is written here.
std::string Write(const GameData& g, const std::string* officeText) {
    if (!DirectIsInStep()) return save_codec::Dump(Json(g));
    // The root record without the yard, through the tree; the yard goes in its place.
    GameData shell;
    // A member of GameData that is not copied here would be saved with its default value, so a new
    // one needs its own line.
    shell.saveID = g.saveID;
    shell.firstLogin = g.firstLogin;
    shell.isTutorialDone = g.isTutorialDone;
    shell.saveDate = g.saveDate;
    shell.playerPos = g.playerPos;
    shell.gameManagerSave = g.gameManagerSave;
    shell.taxSave = g.taxSave;
    shell.bankSave = g.bankSave;
    shell.timeSave = g.timeSave;
    shell.inventorySave = g.inventorySave;
    shell.skillSave = g.skillSave;
    shell.cityDragCarsData = g.cityDragCarsData;
    shell.userProgressData = g.userProgressData;
    // Keeps the yard out of the tree; its text is added when the loop meets the officeData key.
    shell.officeData.reset();
    Json tree = shell;
    std::string out;
    if (officeText) out.reserve(officeText->size() + 65536);
    Writer w(out);
    w.Begin('{');
    // Walking the tree in its own order keeps the root members where a plain dump would have them.
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        if (it.key() == "officeData") {
            w.Key("officeData");
            if (g.officeData && officeText)
                w.Raw(*officeText);
            else if (g.officeData)
                WriteOffice(w, *g.officeData);
            else
                w.Value(Json(nullptr));
            continue;
        }
        w.Key(it.key().c_str());
        w.Value(it.value());
    }
    w.End('}');
    return out;
}

}  // namespace save_text
