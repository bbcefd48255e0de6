// The register settings record: its fields, their register forms and
// addresses per model, and the exports LoadProperties and SaveProperties.
#include "check_regions.h"
#include "com_port.h"
#include "device_function.h"
#include "encodings.h"
#include "field_values.h"
#include "library_state.h"
#include "protocol.h"
#include "register_checks.h"
#include "vemtar9.h"

#include <cstddef>
#include <cstring>
#include <vector>

using namespace vemtar9;

namespace {

enum class Form {
    Byte,           // 1 byte
    Byte24,         // unsigned 32-bit in the record, low 3 bytes big-endian in memory
    Word,           // unsigned 16-bit, 2 bytes big-endian
    HeaderLine,     // 18 characters
    Code,           // six digits, 3 bytes BCD
    Amount,         // 64-bit float, 2 bytes big-endian in hundredths
};

// Also the largest size MemorySize returns, which is why it dimensions the read buffer in
// LoadProperties and the slot per field in SaveProperties.
constexpr std::uint8_t HeaderWidth = 18;
constexpr std::uint8_t CodeDigits = 6;
// Zero doubles as the absence mark in the address table, so no field can be placed at register
// address 0.
constexpr std::uint8_t NoAddress = 0;

// One table row ties a member of the record to its register form and its place on each model. Form
// must match the member's type, because Get and Put copy raw bytes at the offset and nothing
// checks the width.
struct Field {
    std::size_t offset;  // in TVemtar9Properties
    Form form;
    std::uint16_t address[5];  // models 1..5; 0: the model lacks the field
    // Defaults to false so that rows need it only when set; such a field is loaded but left out of
    // the list FieldsOf builds for writing.
    bool readOnly = false;
};

// In the order the register's fields are moved.
const Field Fields[] = {
    {offsetof(TVemtar9Properties, Param0), Form::Byte, {0x0005, 0x0005, 0x0005, 0x0005, 0x0005}},
    {offsetof(TVemtar9Properties, Param1), Form::Byte, {0x0057, 0x0056, 0x0021, 0x0056, 0x0056}},
    {offsetof(TVemtar9Properties, Param2), Form::Byte, {0x0052, 0x0051, 0x001C, 0x0051, 0x0051}},
    {offsetof(TVemtar9Properties, Param3), Form::Byte, {0x0056, 0, 0x0020, 0, 0}},
    {offsetof(TVemtar9Properties, Param4), Form::Byte24, {0, 0x0058, 0, 0x0057, 0x0057}},
    {offsetof(TVemtar9Properties, Param8), Form::Byte, {0, 0x005B, 0, 0x005B, 0x005B}},
    {offsetof(TVemtar9Properties, Param9), Form::Byte, {0, 0x0055, 0, 0x005A, 0x005A}},
    {offsetof(TVemtar9Properties, Param10), Form::Byte, {0, 0, 0, 0x005D, 0x005D}},
    {offsetof(TVemtar9Properties, MoneyScale), Form::Byte, {0, 0, 0x0022, 0, 0}, true},
    {offsetof(TVemtar9Properties, OkrugStep1), Form::Word, {0, 0, 0x0024, 0x0006, 0x0006}},
    {offsetof(TVemtar9Properties, OkrugVec1), Form::Byte, {0, 0, 0x0023, 0x0008, 0x0008}},
    {offsetof(TVemtar9Properties, OkrugSep), Form::Word, {0, 0, 0x0026, 0x0009, 0x0009}},
    {offsetof(TVemtar9Properties, OkrugStep2), Form::Word, {0, 0, 0x0029, 0x000B, 0x000B}},
    {offsetof(TVemtar9Properties, OkrugVec2), Form::Byte, {0, 0, 0x0028, 0x000D, 0x000D}},
    {offsetof(TVemtar9Properties, HeaderLines[0]), Form::HeaderLine, {0x0006, 0x0006, 0x798A, 0xFF84, 0xFF84}},
    {offsetof(TVemtar9Properties, HeaderLines[1]), Form::HeaderLine, {0x0018, 0x0018, 0x799C, 0xFF96, 0xFF96}},
    {offsetof(TVemtar9Properties, HeaderLines[2]), Form::HeaderLine, {0x002A, 0x002A, 0x79AE, 0xFFA8, 0xFFA8}},
    {offsetof(TVemtar9Properties, HeaderLines[3]), Form::HeaderLine, {0, 0, 0x79C0, 0xFFBA, 0xFFBA}},
    {offsetof(TVemtar9Properties, HeaderLines[4]), Form::HeaderLine, {0, 0, 0x79D2, 0xFFCC, 0xFFCC}},
    {offsetof(TVemtar9Properties, Codes[0]), Form::Code, {0x003C, 0x003C, 0x0006, 0x0018, 0x0018}},
    {offsetof(TVemtar9Properties, Codes[1]), Form::Code, {0x003F, 0x003F, 0x0009, 0x001B, 0x001B}},
    {offsetof(TVemtar9Properties, Codes[2]), Form::Code, {0, 0, 0, 0x001E, 0x001E}},
    {offsetof(TVemtar9Properties, Codes[3]), Form::Code, {0, 0, 0, 0x0021, 0x0021}},
    {offsetof(TVemtar9Properties, Codes[4]), Form::Code, {0, 0, 0, 0x0024, 0x0024}},
    {offsetof(TVemtar9Properties, Codes[5]), Form::Code, {0, 0, 0, 0x0027, 0x0027}},
    {offsetof(TVemtar9Properties, Codes[6]), Form::Code, {0x0042, 0x0042, 0x000C, 0x002A, 0x002A}},
    {offsetof(TVemtar9Properties, Codes[7]), Form::Code, {0, 0, 0, 0x002D, 0x002D}},
    {offsetof(TVemtar9Properties, Codes[8]), Form::Code, {0, 0, 0, 0x0030, 0x0030}},
    {offsetof(TVemtar9Properties, Codes[9]), Form::Code, {0, 0, 0, 0x0033, 0x0033}},
    {offsetof(TVemtar9Properties, Codes[10]), Form::Code, {0, 0, 0, 0x0036, 0x0036}},
    {offsetof(TVemtar9Properties, Codes[11]), Form::Code, {0, 0, 0, 0x0039, 0x0039}},
    {offsetof(TVemtar9Properties, Codes[12]), Form::Code, {0x0045, 0x0045, 0x000F, 0x003C, 0x003C}},
    {offsetof(TVemtar9Properties, Codes[13]), Form::Code, {0, 0, 0, 0x003F, 0x003F}},
    {offsetof(TVemtar9Properties, Amounts[0]), Form::Amount, {0, 0, 0x79E5, 0, 0}},
    {offsetof(TVemtar9Properties, Amounts[1]), Form::Amount, {0, 0, 0x79EC, 0, 0}},
    {offsetof(TVemtar9Properties, Amounts[2]), Form::Amount, {0, 0, 0x79F3, 0, 0}},
    {offsetof(TVemtar9Properties, Amounts[3]), Form::Amount, {0, 0, 0x79FA, 0, 0}},
    {offsetof(TVemtar9Properties, Amounts[4]), Form::Amount, {0, 0, 0x7A01, 0, 0}},
    {offsetof(TVemtar9Properties, Amounts[5]), Form::Amount, {0, 0, 0x7A08, 0, 0}},
    {offsetof(TVemtar9Properties, Amounts[6]), Form::Amount, {0, 0, 0x7A0F, 0, 0}},
    {offsetof(TVemtar9Properties, Amounts[7]), Form::Amount, {0, 0, 0x7A16, 0, 0}},
};

// Models count from 1 and the array from 0, so MoneyScale on model 3 is read from index 2 and
// gives 0x0022. A model outside 1 to 5 yields NoAddress, the same as a missing field, and never
// indexes past the array.
std::uint16_t AddressOf(const Field& field, std::uint8_t model)
{
    return model >= 1 && model <= 5 ? field.address[model - 1] : NoAddress;
}

// The size in register memory, which can differ from the size in the record: Byte24 takes 3 bytes
// here but 4 there, and an Amount takes 2 bytes here but is a double there.
std::uint16_t MemorySize(Form form)
{
    switch (form) {
    case Form::Byte: return 1;
    case Form::Word: return 2;
    case Form::Byte24:
    case Form::Code: return 3;
    case Form::HeaderLine: return HeaderWidth;
    case Form::Amount: return 2;
    }
    return 0;
}

// Header lines go through the driver's code page 866 tables on models 1 and 2.
bool HeaderIn866(std::uint8_t model) { return model == 1 || model == 2; }

// Copies the member out bytewise, which needs no typed pointer into the record and so raises no
// alignment or aliasing question. T must be named by the caller and be the member's exact type,
// since it alone sets how many bytes are read.
template <typename T>
T Get(const TVemtar9Properties& props, std::size_t offset)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&props) + offset, sizeof value);
    return value;
}

// The width written follows from the type of the argument, so callers must pass a value of exactly
// the member's type; a wider one would overwrite the members behind it.
template <typename T>
void Put(TVemtar9Properties& props, std::size_t offset, const T& value)
{
    std::memcpy(reinterpret_cast<std::uint8_t*>(&props) + offset, &value, sizeof value);
}

// Mirrors Encode: each form read here has to be the inverse of the one written there. It cannot
// fail, and it touches only the one member at the field's offset.
void Decode(const Field& field, std::uint8_t model, const std::uint8_t* bytes, TVemtar9Properties& props)
{
    switch (field.form) {
    case Form::Byte: Put(props, field.offset, bytes[0]); break;
    case Form::Byte24: Put(props, field.offset, BytesBEToInt(bytes, 3)); break;
    // The cast is what limits the copy to two bytes, because Put takes its width from the
    // argument.
    case Form::Word: Put(props, field.offset, static_cast<std::uint16_t>(BytesBEToInt(bytes, 2))); break;
    case Form::HeaderLine: {
        TVemtar9String18 line{};
        ToShortString(DeviceBytesToStr(bytes, HeaderWidth, HeaderIn866(model) ? TextFrom866 : TextCopy), line);
        Put(props, field.offset, line);
        break;
    }
    case Form::Code: {
        TVemtar9String6 code{};
        ToShortString(BcdToDigits(bytes, CodeDigits), code);
        Put(props, field.offset, code);
        break;
    }
    // The stored bytes 04 D2 are 1234 hundredths and become 12.34.
    case Form::Amount: Put(props, field.offset, BytesBEToInt(bytes, 2) / 100.0); break;
    }
}

// The field's register bytes; false when its value does not fit them.
bool Encode(const Field& field, std::uint8_t model, const TVemtar9Properties& props, std::uint8_t* bytes)
{
    switch (field.form) {
    case Form::Byte: bytes[0] = Get<std::uint8_t>(props, field.offset); return true;
    case Form::Byte24: {
        const auto value = Get<std::uint32_t>(props, field.offset);
        // Three bytes hold at most 0xFFFFFF. A larger value is still converted first, but the
        // false result below makes the caller give up before anything is sent.
        IntToBytesBE(value, bytes, 3);
        return value <= 0xFFFFFF;
    }
    case Form::Word: IntToBytesBE(Get<std::uint16_t>(props, field.offset), bytes, 2); return true;
    case Form::HeaderLine:
        StrToDeviceBytes(FromShortString(Get<TVemtar9String18>(props, field.offset)), HeaderWidth,
                         HeaderIn866(model) ? TextTo866 : TextCopy, bytes);
        return true;
    case Form::Code: {
        const std::string digits = FromShortString(Get<TVemtar9String6>(props, field.offset));
        // The bytes are filled even for a text that is not all digits; the result of the check
        // decides whether they may be used.
        DigitsToBcdFPad(digits, CodeDigits, bytes);
        return AllDigits(digits);
    }
    case Form::Amount: {
        std::uint32_t hundredths = 0;
        // The ceiling of 0xFFFF hundredths makes 655.35 the largest amount that fits the two
        // bytes.
        if (!ScaleToUnsigned(Get<double>(props, field.offset), 100.0, 0xFFFF, hundredths))
            return false;
        IntToBytesBE(hundredths, bytes, 2);
        return true;
    }
    }
    return false;
}

// A field joined with its address on the current model. The pointer refers to the static Fields
// table, so it stays valid for as long as the list is used.
struct Placed {
    const Field* field;
    std::uint16_t address;
};

// The fields the model has, in order; those it only reports when `writing` is false.
std::vector<Placed> FieldsOf(std::uint8_t model, bool writing)
{
    std::vector<Placed> out;
    // Table order is kept, so reads and writes follow it. Model 1 gets 11 entries: four
    // parameters, three header lines and four codes.
    for (const Field& field : Fields) {
        const std::uint16_t address = AddressOf(field, model);
        if (address != NoAddress && !(writing && field.readOnly))
            out.push_back({&field, address});
    }
    return out;
}

}  // namespace

// Members whose field the model lacks keep whatever the caller put in them. Fields are decoded one
// by one as they arrive, so a failure or stop midway leaves the earlier ones already updated in
// the record.
bool LoadProperties(uint8_t Port, TVemtar9Properties* Props)
{
    if (!Props) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) {
        const std::uint8_t model = Identified().model;
        if (!RequireModel({1, 2, 3, 4, 5}))
            return false;
        const std::vector<Placed> fields = FieldsOf(model, false);
        SetProgressMax(static_cast<std::int32_t>(fields.size()));
        for (const Placed& placed : fields) {
            std::uint8_t bytes[HeaderWidth] = {};
            if (AdvanceProgress(1) || !ReadMemory(com, bytes, placed.address, MemorySize(placed.field->form)))
                return false;
            Decode(*placed.field, model, bytes, *Props);
        }
        return true;
    });
}

// Works in three passes: encode all fields, write them, then refresh the check regions. Unlike
// loading, it insists on a closed shift, and it skips the read-only fields.
bool SaveProperties(uint8_t Port, const TVemtar9Properties* Props)
{
    if (!Props) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) {
        const std::uint8_t model = Identified().model;
        if (!RequireShiftClosed() || !RequireModel({1, 2, 3, 4, 5}))
            return false;
        const std::vector<Placed> fields = FieldsOf(model, true);
        const std::vector<CheckRegion>& regions = CheckRegionsOf(model);
        // Every field is encoded before the first write, so that a value the
        // register cannot hold leaves the register untouched.
        std::vector<std::uint8_t> encoded(fields.size() * HeaderWidth);
        // Each field owns a slot of HeaderWidth bytes whatever its form, so the third field starts
        // at byte 36 and the write loop finds it by index alone. Only the first MemorySize bytes
        // of a slot are sent.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!Encode(*fields[i].field, model, *Props, &encoded[i * HeaderWidth])) {
                SetError(VEMTAR9_ERR_VALUE_RANGE);
                return false;
            }
        }
        // Progress counts one step per field and one per check region, matching the two loops
        // below.
        SetProgressMax(static_cast<std::int32_t>(fields.size() + regions.size()));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (AdvanceProgress(1) ||
                !WriteMemory(com, &encoded[i * HeaderWidth], fields[i].address, MemorySize(fields[i].field->form)))
                return false;
        }
        // The regions come after the last field write, so that each refresh works on the final
        // contents of memory.
        for (const CheckRegion& region : regions) {
            if (AdvanceProgress(1) || !RefreshCheckRegion(com, region))
                return false;
        }
        return true;
    });
}
