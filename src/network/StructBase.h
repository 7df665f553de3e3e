#pragma once
#include <array>
#include <concepts>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "network/StructError.h"
#include "network/StructTypeEnum.h"
#include "network/StructValue.h"
#include "network/stStructInfo.h"
#include "platform/Files.h"

namespace client {

using Bytes = platform::Bytes;
// A view of received or stored bytes, starting at the reader's position.
using ByteSpan = std::span<const uint8_t>;
// What a record is filled from: bytes, or none (std::nullopt). A record made or
// read with none keeps its values; a std::vector<uint8_t> converts implicitly.
using ReadData = std::optional<ByteSpan>;

// The fixed-layout record every message and wire record is built on: a
// little-endian byte buffer laid out by named, typed fields that the class
// appends in wire order in its constructor. Offsets and sizes come only from
// these declarations.
//
// A class that can be received follows this pattern:
//
//     class stCretLocation : public StructBase {
//     public:
//         explicit stCretLocation(ReadData data = std::nullopt)
//         {
//             AddProperty("wX", TYPE_WORD);
//             AddProperty("wY", TYPE_WORD);
//             read(data);
//         }
//     };
//
// A nested record is a member of the containing class (so it outlives the
// link) and is handed to AddProperty as a TYPE_BYTES field; every write into
// it reaches the bytes of each container at once.
//
// A variable tail is read by overriding read(): call the base first, then go
// on in the received bytes from the base's result with a WireReader, which
// checks every length and count against the bytes left and throws StructError.
//
// Records are neither copied nor moved: nested records point at their
// containers. Main thread only.
class StructBase {
public:
    // Field type codes. There is no code 5; TYPE_BYTE is the signed one.
    static constexpr int TYPE_BYTE = 1;   // i8
    static constexpr int TYPE_CHAR = 2;   // u8
    static constexpr int TYPE_BOOL = 3;   // flag; true is written as 1
    static constexpr int TYPE_WORD = 4;   // i16
    static constexpr int TYPE_INT = 6;    // i32
    static constexpr int TYPE_INT64 = 7;  // eight raw bytes
    static constexpr int TYPE_STRING = 8; // GB2312 text of a given length, zero-padded
    static constexpr int TYPE_FLOAT = 9;  // f32
    static constexpr int TYPE_DOUBLE = 10; // f64
    static constexpr int TYPE_BYTES = 11; // raw bytes of a given length, or a nested record
    static constexpr int TYPE_DWORD = 12; // u32

    static constexpr std::string_view charset = "gb2312";
    static constexpr int _PACKAGE_HEAD_SIZE = 6;

    StructBase();
    virtual ~StructBase();
    StructBase(const StructBase&) = delete;
    StructBase& operator=(const StructBase&) = delete;

    // Appends a field at the running offset. A name already present is
    // ignored. Types 8 and 11 need a length (StructError otherwise). `obj` is
    // a nested record (type 11, normally with len == obj->size()); it is not
    // owned and must outlive this record's use of it.
    void AddProperty(std::string_view name, int type, int len = 0, StructBase* obj = nullptr);

    // The field's value by its type (see StructValue). `mode` is a
    // StructTypeEnum read mode and matters for type 7 only. A name the record
    // does not have throws StructError "GetValue(<name>) 属性不存在".
    StructValue GetValue(std::string_view name, int mode = StructTypeEnum::TYPE_DEFAULT);

    // Typed reads; each throws StructError for an unknown name like GetValue.
    int64_t GetInt(std::string_view name) const;       // any integer or flag type, signed/unsigned as declared
    bool GetBool(std::string_view name) const;
    double GetDouble(std::string_view name) const;     // types 9 and 10 (and integers)
    std::string GetString(std::string_view name) const; // type 8, as UTF-8
    std::array<uint8_t, 8> GetInt64(std::string_view name) const; // type 7 (any field: its first 8 bytes)
    // Type 7 and 11: the field's bytes in the record's return buffer. The
    // buffer belongs to the record: the next GetBytes (or GetValue of a bytes
    // field) on the same record overwrites it, so copy what must be kept.
    const Bytes& GetBytes(std::string_view name);

    // Writes. A name the record does not have is ignored. Integers keep their
    // low bits (signed and unsigned share a bit pattern); texts are UTF-8 and
    // stored as GB2312 only when they fit with one zero byte after them, else
    // the field is left all zero; bytes fill a type 11 or type 8 field from
    // its start (the rest zero; a text taken as received, already GB2312) or
    // give a type 7 field its eight bytes.
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool>)
    void SetValue(std::string_view name, T v)
    {
        setInteger(name, static_cast<int64_t>(v));
    }
    template <std::floating_point T>
    void SetValue(std::string_view name, T v)
    {
        setFloat(name, static_cast<double>(v));
    }
    void SetValue(std::string_view name, bool v);
    void SetValue(std::string_view name, std::string_view text);
    // Whether the text goes into the text field whole: it has a GB2312 form
    // shorter than the field (one byte stays for the end). False for a field
    // that is not text or does not exist.
    bool textFits(std::string_view name, std::string_view text);
    void SetValue(std::string_view name, const char* text) { SetValue(name, std::string_view(text)); }
    void SetValue(std::string_view name, const std::string& text) { SetValue(name, std::string_view(text)); }
    void SetValue(std::string_view name, ByteSpan bytes);
    void SetValue(std::string_view name, const Bytes& bytes) { SetValue(name, ByteSpan(bytes)); }
    template <size_t N>
    void SetValue(std::string_view name, const std::array<uint8_t, N>& bytes)
    {
        SetValue(name, ByteSpan(bytes));
    }
    // Writes a value as GetValue gives it; none leaves the field unchanged.
    void SetValue(std::string_view name, const StructValue& v);

    bool HasProperty(std::string_view name) const;
    // GetValue of the index-th field of the order list; none outside it.
    StructValue GetNValue(int index);
    // Descriptor of the index-th field of the order list; nullptr outside it.
    const stStructInfo* GetStructInfo(int index) const;
    // Descriptor of a field by name; nullptr when absent.
    const stStructInfo* FieldInfo(std::string_view name) const;
    // Field names in declaration order, without the message head.
    const std::vector<std::string>& FieldOrder() const { return m_PosList; }

    int size() const { return m_nPostion; }
    // The record's own bytes (not a copy).
    Bytes& GetData() { return m_bytes; }
    const Bytes& GetData() const { return m_bytes; }
    // As GetData, but nullptr once the record was cleared.
    const Bytes* data() const { return m_cleared ? nullptr : &m_bytes; }

    // Fills the record from the bytes (which start at the caller's position):
    // up to size() bytes are copied from offset 0 and the bytes the data did
    // not cover are set to zero, so a pooled record never shows a previous
    // message's values. Nested records are refilled from their slots. Returns
    // size() (0 for none, which changes nothing); the caller advances its own
    // position by it.
    virtual int read(ReadData data);
    // Copies nlen bytes (0: all of s, at most size()) into the record from
    // offset 0 and refills nested records; the rest keeps its values.
    virtual void clone(ByteSpan s, size_t nlen = 0);
    // Releases the record: fields, descriptors and bytes are dropped and links
    // undone. The record is not used again.
    virtual void Clear();

    // The record pool: per class, a first-in first-out list of spare records
    // for the high-rate messages. getMsg hands out the oldest spare record of
    // T, read from `data` when given (else exactly as it was put back), or a
    // new T(data). T needs a constructor taking ReadData.
    template <class T>
    static std::unique_ptr<T> getMsg(ReadData data = std::nullopt)
    {
        static_assert(std::derived_from<T, StructBase>);
        if (std::unique_ptr<StructBase> spare = takeSpare(std::type_index(typeid(T)))) {
            if (data) spare->read(data);
            return std::unique_ptr<T>(static_cast<T*>(spare.release()));
        }
        return std::make_unique<T>(data);
    }
    // Gives a record back (by its dynamic class); it keeps its values. The
    // caller no longer uses it.
    static void putMsg(std::unique_ptr<StructBase> record);
    template <class T>
    static size_t pooledCount()
    {
        return pooledCount(std::type_index(typeid(T)));
    }
    // Empties every class's pool (tests).
    static void resetPool();

protected:
    // Appends the text tail of a message: sets `sizeField` to L + 1 (L the GB2312
    // length of the text), declares `textField` of L + 1 bytes after it (laid
    // out again when it is already the last field) and writes the text, so the
    // record ends with the text and one zero byte. Returns false (and declares
    // nothing) when the text has no GB2312 form.
    bool AddTextTail(std::string_view sizeField, std::string_view utf8, std::string_view textField = "str");

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // Field table by name, order list (without the head fields), running offset
    // (equal to the size), bytes, return buffer and the container link.
    std::unordered_map<std::string, stStructInfo, NameHash, std::equal_to<>> m_vList;
    std::vector<std::string> m_PosList;
    int m_nPostion = 0;
    Bytes m_bytes;
    Bytes m_returnBytes;
    StructBase* m_parentStruct = nullptr;
    int m_noffsetinparentStruct = 0;

private:
    const stStructInfo& requireField(std::string_view name) const;
    stStructInfo* findField(std::string_view name);
    const stStructInfo* findField(std::string_view name) const;
    void setInteger(std::string_view name, int64_t v);
    void setFloat(std::string_view name, double v);
    // Copies this record into its container at its offset, and so on outwards.
    void copyToContainers();
    void refillNested(bool byRead);

    static std::unique_ptr<StructBase> takeSpare(std::type_index type);
    static size_t pooledCount(std::type_index type);

    int m_slotLen = 0; // width of this record's slot in its container
    bool m_cleared = false;
};

} // namespace client
