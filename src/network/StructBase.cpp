/*
 * Stores a record as one little-endian byte buffer plus a table that maps field names to type,
 * offset and width. Fields are declared in order, each taking the next free bytes; getters decode
 * from the buffer and setters encode into it. A record can sit inside a slot of another: writes to
 * the inner one are copied outwards, and loading the outer one refills the inner ones. Spare
 * records are kept in pools by their concrete type. Clearing a record is final, since no field can
 * be declared on it afterwards.
 */
#include "network/StructBase.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>

#include "engine/BaseFunctions.h"
#include "platform/Gb2312.h"
#include "platform/Log.h"

namespace client {

namespace {

constexpr std::string_view kTag = "record";

// Only text and bytes fields use the given length; for the numeric types it is ignored. An unknown
// type takes no room.
int widthOf(int type, int len)
{
    switch (type) {
    case StructBase::TYPE_BYTE:
    case StructBase::TYPE_CHAR:
    case StructBase::TYPE_BOOL: return 1;
    case StructBase::TYPE_WORD: return 2;
    case StructBase::TYPE_INT:
    case StructBase::TYPE_FLOAT:
    case StructBase::TYPE_DWORD: return 4;
    case StructBase::TYPE_INT64:
    case StructBase::TYPE_DOUBLE: return 8;
    case StructBase::TYPE_STRING:
    case StructBase::TYPE_BYTES: return len;
    default: return 0;
    }
}

// The result is zero-extended, so callers cast to the signed type of the same width to get the
// sign back. Bytes 34 12 (hex) give 0x1234.
uint64_t loadLE(const uint8_t* p, int width)
{
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void storeLE(uint8_t* p, uint64_t v, int width)
{
    for (int i = 0; i < width; ++i) {
        p[i] = static_cast<uint8_t>(v & 0xFF);
        v >>= 8;
    }
}

bool isHeadField(std::string_view name) { return name == "_size" || name == "_type" || name == "_flag"; }

bool isIntegerType(int type)
{
    return type == StructBase::TYPE_BYTE || type == StructBase::TYPE_CHAR || type == StructBase::TYPE_BOOL ||
           type == StructBase::TYPE_WORD || type == StructBase::TYPE_INT || type == StructBase::TYPE_DWORD;
}

// A wire float as a whole number: NaN is 0 and values beyond the 64-bit
// range saturate (the plain conversion is undefined for them).
int64_t floatToInt64(double v)
{
    if (v != v) return 0;
    // 2^63 is one more than INT64_MAX, so it has to saturate, while -2^63 is itself a valid value
    // and passes through to the cast.
    if (v >= 0x1p63) return INT64_MAX;
    if (v < -0x1p63) return INT64_MIN;
    return static_cast<int64_t>(v);
}

using PoolMap = std::unordered_map<std::type_index, std::deque<std::unique_ptr<StructBase>>>;
// A local static, so the map is built at its first use and works even when a record is pooled
// during static initialisation.
PoolMap& pools()
{
    static PoolMap map;
    return map;
}

} // namespace

StructBase::StructBase() = default;
StructBase::~StructBase() = default;

// Appends a field at the current end of the record. Declaring a name twice keeps the first
// declaration and changes nothing. Text and bytes fields must state a positive length, or the call
// throws.
void StructBase::AddProperty(std::string_view name, int type, int len, StructBase* obj)
{
    if (m_cleared) throw StructError("AddProperty(" + std::string(name) + ") on a cleared record");
    if (findField(name)) return;
    if (type == TYPE_STRING && len <= 0)
        throw StructError("结构中 TYPE_STRING 的长度是必须的 属性名:" + std::string(name));
    if (type == TYPE_BYTES && len <= 0)
        throw StructError("结构中 TYPE_BYTES 的长度是必须的 属性名:" + std::string(name));
    const int width = std::max(0, widthOf(type, len));

    stStructInfo info;
    info.szName = std::string(name);
    info.nType = type;
    // The table keeps an offset and not a pointer, because the resize below may move the buffer.
    info.nPosition = m_nPostion;
    info.nLen = width;
    info.obj = obj;

    m_nPostion += width;
    m_bytes.resize(static_cast<size_t>(m_nPostion), 0);
    if (obj) {
        // Links the nested record to its slot so that later writes to it reach this buffer. The
        // record is referenced through a plain pointer and is not taken over.
        obj->m_parentStruct = this;
        obj->m_noffsetinparentStruct = info.nPosition;
        obj->m_slotLen = width;
        // The slot shows what the nested record already holds.
        const size_t n = std::min<size_t>(static_cast<size_t>(width), obj->m_bytes.size());
        std::memcpy(m_bytes.data() + info.nPosition, obj->m_bytes.data(), n);
    }
    m_vList.emplace(info.szName, info);

    if (isHeadField(name)) return;
    // `_size` leaves out the 6 bytes of `_size`, `_type` and `_flag`. A message with one word
    // field is 10 bytes long and stores 4. Records without a `_size` field skip this.
    if (const stStructInfo* size = findField("_size"))
        storeLE(m_bytes.data() + size->nPosition, static_cast<uint32_t>(m_nPostion - 6), 4);
    // The order list serves access by index, so index 0 is the first field after the message
    // number.
    if (name != "cmd" && name != "subcmd") m_PosList.emplace_back(name);
}

stStructInfo* StructBase::findField(std::string_view name)
{
    auto it = m_vList.find(name);
    return it == m_vList.end() ? nullptr : &it->second;
}

const stStructInfo* StructBase::findField(std::string_view name) const
{
    auto it = m_vList.find(name);
    return it == m_vList.end() ? nullptr : &it->second;
}

// Getters that come through here throw on an unknown name, while the setters quietly ignore one.
const stStructInfo& StructBase::requireField(std::string_view name) const
{
    if (const stStructInfo* f = findField(name)) return *f;
    throw StructError("GetValue(" + std::string(name) + ") 属性不存在");
}

bool StructBase::HasProperty(std::string_view name) const { return findField(name) != nullptr; }

const stStructInfo* StructBase::FieldInfo(std::string_view name) const { return findField(name); }

StructValue StructBase::GetValue(std::string_view name, int mode)
{
    const stStructInfo& f = requireField(name);
    const uint8_t* p = m_bytes.data() + f.nPosition;
    // BYTE is signed and CHAR unsigned: a stored FF (hex) reads as -1 from the first and 255 from
    // the second.
    switch (f.nType) {
    case TYPE_BYTE: return StructValue(static_cast<int64_t>(static_cast<int8_t>(p[0])));
    case TYPE_CHAR: return StructValue(static_cast<int64_t>(p[0]));
    case TYPE_BOOL: return StructValue(p[0] != 0);
    case TYPE_WORD: return StructValue(static_cast<int64_t>(static_cast<int16_t>(loadLE(p, 2))));
    case TYPE_INT: return StructValue(static_cast<int64_t>(static_cast<int32_t>(loadLE(p, 4))));
    case TYPE_DWORD: return StructValue(static_cast<int64_t>(static_cast<uint32_t>(loadLE(p, 4))));
    case TYPE_FLOAT: return StructValue(static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(loadLE(p, 4)))));
    case TYPE_DOUBLE: return StructValue(std::bit_cast<double>(loadLE(p, 8)));
    // A 64-bit field is given as its 8 raw bytes unless the mode asks for one of the two text
    // forms.
    case TYPE_INT64:
        if (mode == StructTypeEnum::TYPE_STRING) return StructValue(BaseFunctions::ReadInt64Str(ByteSpan(p, 8)));
        if (mode == StructTypeEnum::TYPE_STRING2) return StructValue(BaseFunctions::ReadInt64Str2(ByteSpan(p, 8)));
        return StructValue(Bytes(p, p + 8));
    case TYPE_STRING: return StructValue(GetString(name));
    case TYPE_BYTES: return StructValue(GetBytes(name));
    default: return StructValue();
    }
}

// Reads any numeric field as a whole number, dropping the fraction of floats. Text and bytes
// fields throw.
int64_t StructBase::GetInt(std::string_view name) const
{
    const stStructInfo& f = requireField(name);
    const uint8_t* p = m_bytes.data() + f.nPosition;
    switch (f.nType) {
    case TYPE_BYTE: return static_cast<int8_t>(p[0]);
    case TYPE_CHAR: return p[0];
    case TYPE_BOOL: return p[0] != 0 ? 1 : 0;
    case TYPE_WORD: return static_cast<int16_t>(loadLE(p, 2));
    case TYPE_INT: return static_cast<int32_t>(loadLE(p, 4));
    case TYPE_DWORD: return static_cast<uint32_t>(loadLE(p, 4));
    case TYPE_INT64: return static_cast<int64_t>(loadLE(p, 8));
    case TYPE_FLOAT: return floatToInt64(std::bit_cast<float>(static_cast<uint32_t>(loadLE(p, 4))));
    case TYPE_DOUBLE: return floatToInt64(std::bit_cast<double>(loadLE(p, 8)));
    default: throw StructError("GetInt(" + std::string(name) + ") 不是数值属性");
    }
}

bool StructBase::GetBool(std::string_view name) const
{
    const stStructInfo& f = requireField(name);
    // Floats are tested as floats, since GetInt() would cut 0.5 down to 0 and report false.
    if (f.nType == TYPE_FLOAT || f.nType == TYPE_DOUBLE) return GetDouble(name) != 0.0;
    return GetInt(name) != 0;
}

double StructBase::GetDouble(std::string_view name) const
{
    const stStructInfo& f = requireField(name);
    const uint8_t* p = m_bytes.data() + f.nPosition;
    if (f.nType == TYPE_FLOAT) return std::bit_cast<float>(static_cast<uint32_t>(loadLE(p, 4)));
    if (f.nType == TYPE_DOUBLE) return std::bit_cast<double>(loadLE(p, 8));
    if (f.nType == TYPE_DWORD || f.nType == TYPE_INT64) return static_cast<double>(static_cast<uint64_t>(GetInt(name)));
    return static_cast<double>(GetInt(name));
}

std::string StructBase::GetString(std::string_view name) const
{
    const stStructInfo& f = requireField(name);
    if (f.nType != TYPE_STRING) throw StructError("GetString(" + std::string(name) + ") 不是文本属性");
    const char* p = reinterpret_cast<const char*>(m_bytes.data() + f.nPosition);
    // The text ends at the first zero byte or at the field's end, so a field filled to its last
    // byte is read in full without running into the next one.
    const size_t n = strnlen(p, static_cast<size_t>(f.nLen));
    return platform::gb2312ToUtf8(std::string_view(p, n));
}

// Copies the raw bytes whatever the field's type. A field shorter than 8 bytes leaves the rest of
// the result zero, without extending a sign.
std::array<uint8_t, 8> StructBase::GetInt64(std::string_view name) const
{
    const stStructInfo& f = requireField(name);
    std::array<uint8_t, 8> out{};
    std::memcpy(out.data(), m_bytes.data() + f.nPosition, std::min<size_t>(8, static_cast<size_t>(f.nLen)));
    return out;
}

// The result refers to one buffer shared by all bytes fields of this record, so the next call
// replaces it. Copy it to keep two values at once.
const Bytes& StructBase::GetBytes(std::string_view name)
{
    const stStructInfo& f = requireField(name);
    const uint8_t* p = m_bytes.data() + f.nPosition;
    m_returnBytes.assign(p, p + f.nLen);
    return m_returnBytes;
}

// Stores the low bytes that fit the field: 300 in a one-byte field becomes 44. A bool field stores
// 1 for any value except 0.
void StructBase::setInteger(std::string_view name, int64_t v)
{
    stStructInfo* f = findField(name);
    if (!f) return;
    uint8_t* p = m_bytes.data() + f->nPosition;
    const uint64_t u = static_cast<uint64_t>(v);
    switch (f->nType) {
    case TYPE_BYTE:
    case TYPE_CHAR: storeLE(p, u, 1); break;
    case TYPE_BOOL: p[0] = v != 0 ? 1 : 0; break;
    case TYPE_WORD: storeLE(p, u, 2); break;
    case TYPE_INT:
    case TYPE_DWORD: storeLE(p, u, 4); break;
    case TYPE_INT64: storeLE(p, u, 8); break;
    case TYPE_FLOAT: storeLE(p, std::bit_cast<uint32_t>(static_cast<float>(v)), 4); break;
    case TYPE_DOUBLE: storeLE(p, std::bit_cast<uint64_t>(static_cast<double>(v)), 8); break;
    default: platform::logError(kTag, "SetValue(" + std::string(name) + "): a number for a text or bytes field, ignored"); return;
    }
    copyToContainers();
}

void StructBase::setFloat(std::string_view name, double v)
{
    stStructInfo* f = findField(name);
    if (!f) return;
    uint8_t* p = m_bytes.data() + f->nPosition;
    if (f->nType == TYPE_FLOAT) {
        storeLE(p, std::bit_cast<uint32_t>(static_cast<float>(v)), 4);
    } else if (f->nType == TYPE_DOUBLE) {
        storeLE(p, std::bit_cast<uint64_t>(v), 8);
    } else if (isIntegerType(f->nType) || f->nType == TYPE_INT64) {
        // Out-of-range doubles have no integer value; keep the write defined.
        const double clamped = std::clamp(v, -9.2e18, 9.2e18);
        setInteger(name, static_cast<int64_t>(clamped == clamped ? clamped : 0.0));
        return;
    } else {
        platform::logError(kTag, "SetValue(" + std::string(name) + "): a number for a text or bytes field, ignored");
        return;
    }
    copyToContainers();
}

void StructBase::SetValue(std::string_view name, bool v) { setInteger(name, v ? 1 : 0); }

void StructBase::SetValue(std::string_view name, std::string_view text)
{
    stStructInfo* f = findField(name);
    if (!f) return;
    if (f->nType != TYPE_STRING) {
        platform::logError(kTag, "SetValue(" + std::string(name) + "): a text for a field that is not text, ignored");
        return;
    }
    uint8_t* p = m_bytes.data() + f->nPosition;
    // The whole field is zeroed first, so a shorter text leaves no tail of the old one and gets
    // its end byte.
    std::memset(p, 0, static_cast<size_t>(f->nLen));
    std::optional<std::string> gb = platform::utf8ToGb2312(text);
    if (!gb) {
        // The text itself stays out of the log: it may be anything the player typed.
        platform::logWarn(kTag, "SetValue(" + std::string(name) + "): text has no GB2312 form, field left empty");
    } else if (gb->size() < static_cast<size_t>(f->nLen)) {
        std::memcpy(p, gb->data(), gb->size());
    } else {
        platform::logWarn(kTag, "SetValue(" + std::string(name) + "): a text of " + std::to_string(gb->size()) +
                                    " bytes does not fit the field of " + std::to_string(f->nLen) +
                                    " bytes with its end byte; field left empty");
    }
    copyToContainers();
}

// Applies the same length test as the text setter, without writing, so a caller can find out
// beforehand whether the text would be kept.
bool StructBase::textFits(std::string_view name, std::string_view text)
{
    stStructInfo* f = findField(name);
    if (!f || f->nType != TYPE_STRING) return false;
    std::optional<std::string> gb = platform::utf8ToGb2312(text);
    return gb && gb->size() < static_cast<size_t>(f->nLen);
}

void StructBase::SetValue(std::string_view name, ByteSpan bytes)
{
    stStructInfo* f = findField(name);
    if (!f) return;
    uint8_t* p = m_bytes.data() + f->nPosition;
    if (f->nType == TYPE_INT64) {
        // Input longer than 8 bytes is accepted and only its first 8 bytes are used.
        if (bytes.size() < 8) {
            platform::logError(kTag, "SetValue(" + std::string(name) + "): an 8-byte id needs 8 bytes, ignored");
            return;
        }
        std::memcpy(p, bytes.data(), 8);
    } else if (f->nType == TYPE_BYTES || f->nType == TYPE_STRING) {
        // A text field takes bytes as they are: a name sent back exactly as
        // it was received, even one that fills the field with no zero byte.
        const size_t n = std::min(bytes.size(), static_cast<size_t>(f->nLen));
        if (n) std::memcpy(p, bytes.data(), n);
        std::memset(p + n, 0, static_cast<size_t>(f->nLen) - n);
    } else {
        platform::logError(kTag, "SetValue(" + std::string(name) + "): bytes for a field that is not bytes, ignored");
        return;
    }
    copyToContainers();
}

void StructBase::SetValue(std::string_view name, const StructValue& v)
{
    // Passes the held value on to the setter for its type. An empty value leaves the field as it
    // is.
    std::visit(
        [&](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
            } else if constexpr (std::is_same_v<X, std::string>) {
                SetValue(name, std::string_view(x));
            } else if constexpr (std::is_same_v<X, Bytes>) {
                SetValue(name, ByteSpan(x));
            } else {
                SetValue(name, x);
            }
        },
        v.storage());
}

StructValue StructBase::GetNValue(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_PosList.size()) return StructValue();
    return GetValue(m_PosList[static_cast<size_t>(index)]);
}

const stStructInfo* StructBase::GetStructInfo(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_PosList.size()) return nullptr;
    return findField(m_PosList[static_cast<size_t>(index)]);
}

// Climbs from this record to the outermost one, copying each record's bytes into its slot in the
// next. The inner level must be copied first, because the next step passes on the buffer just
// updated. The copy is limited to the slot: a 10-byte record in a 6-byte slot shows its first 6
// bytes.
void StructBase::copyToContainers()
{
    for (StructBase* child = this; child->m_parentStruct; child = child->m_parentStruct) {
        StructBase* parent = child->m_parentStruct;
        const size_t offset = static_cast<size_t>(child->m_noffsetinparentStruct);
        if (offset >= parent->m_bytes.size()) break;
        size_t n = std::min(child->m_bytes.size(), static_cast<size_t>(child->m_slotLen));
        n = std::min(n, parent->m_bytes.size() - offset);
        if (n) std::memcpy(parent->m_bytes.data() + offset, child->m_bytes.data(), n);
    }
}

// The opposite direction of copyToContainers(): nested records take their bytes from this buffer.
// read() zeroes whatever the slot does not cover, while clone() leaves those bytes alone.
void StructBase::refillNested(bool byRead)
{
    for (auto& [name, f] : m_vList) {
        if (!f.obj) continue;
        ByteSpan slot(m_bytes.data() + f.nPosition, static_cast<size_t>(f.nLen));
        if (byRead)
            f.obj->read(slot);
        else
            f.obj->clone(slot, slot.size());
    }
}

// Loads the record from the start of the data and returns its full declared size, not the number
// of bytes taken. A 12-byte record given 10 bytes gets 2 zero bytes and returns 12. Without data
// nothing changes and 0 is returned.
int StructBase::read(ReadData data)
{
    if (!data) return 0;
    m_bytes.resize(static_cast<size_t>(m_nPostion), 0);
    const size_t n = std::min(data->size(), m_bytes.size());
    if (n) std::memcpy(m_bytes.data(), data->data(), n);
    // Zero what the data did not cover: a pooled record must not show the
    // previous message's values in the fields a shorter message lacks.
    std::memset(m_bytes.data() + n, 0, m_bytes.size() - n);
    copyToContainers();
    refillNested(true);
    return m_nPostion;
}

void StructBase::clone(ByteSpan s, size_t nlen)
{
    // A length of 0 stands for the whole span. Unlike read(), bytes beyond the copied part keep
    // their old values.
    size_t n = nlen == 0 ? s.size() : std::min(nlen, s.size());
    n = std::min(n, m_bytes.size());
    if (n) std::memcpy(m_bytes.data(), s.data(), n);
    copyToContainers();
    refillNested(false);
}

// Nested records are cleared as well, which also cuts their links to this one. Afterwards the
// record has no fields, so getters throw and setters do nothing.
void StructBase::Clear()
{
    for (auto& [name, f] : m_vList) {
        if (f.obj) {
            f.obj->Clear();
        }
        f.clear();
    }
    m_vList.clear();
    m_PosList.clear();
    m_bytes.clear();
    m_returnBytes.clear();
    m_parentStruct = nullptr;
    m_noffsetinparentStruct = 0;
    m_slotLen = 0;
    m_nPostion = 0;
    m_cleared = true;
}

// Sets a variable-length text as the last field and writes its length to sizeField, which should
// already be declared, as setters skip unknown names. The text is converted first, so one without
// a GB2312 form leaves the record untouched.
bool StructBase::AddTextTail(std::string_view sizeField, std::string_view utf8, std::string_view textField)
{
    std::optional<std::string> gb = platform::utf8ToGb2312(utf8);
    if (!gb) {
        platform::logWarn(kTag, "text tail " + std::string(textField) + ": text has no GB2312 form, not set");
        return false;
    }
    if (const stStructInfo* old = findField(textField)) {
        // Only a field that ends the record can be replaced, because the offsets of fields after
        // it would no longer match.
        if (old->nPosition + old->nLen != m_nPostion || old->nType != TYPE_STRING) {
            platform::logError(kTag, "text tail " + std::string(textField) + " is not the last field, not set");
            return false;
        }
        // Takes the old tail out of the buffer, the order list and the table; otherwise
        // AddProperty() below would find the name and keep the old length.
        m_nPostion = old->nPosition;
        m_bytes.resize(static_cast<size_t>(m_nPostion));
        std::erase(m_PosList, std::string(textField));
        m_vList.erase(m_vList.find(textField));
    }
    // The count includes the end byte: two Chinese characters give 5. AddProperty() supplies that
    // byte as zero and refreshes `_size` when the record has one.
    const int len = static_cast<int>(gb->size()) + 1;
    SetValue(sizeField, len);
    AddProperty(textField, TYPE_STRING, len);
    const stStructInfo& f = *findField(textField);
    std::memcpy(m_bytes.data() + f.nPosition, gb->data(), gb->size());
    copyToContainers();
    return true;
}

// Hands out the record that has waited longest, or null when there is none of this type; the
// caller then owns it.
std::unique_ptr<StructBase> StructBase::takeSpare(std::type_index type)
{
    auto it = pools().find(type);
    if (it == pools().end() || it->second.empty()) return nullptr;
    std::unique_ptr<StructBase> rec = std::move(it->second.front());
    it->second.pop_front();
    return rec;
}

void StructBase::putMsg(std::unique_ptr<StructBase> record)
{
    if (!record) return;
    const StructBase& rec = *record;
    // Taken through a reference, typeid gives the concrete class, so a record stored by its base
    // pointer lands in its own type's pool. The record goes in with its values unchanged.
    const std::type_index type(typeid(rec));
    pools()[type].push_back(std::move(record));
}

size_t StructBase::pooledCount(std::type_index type)
{
    // Looked up with find(), so asking about an unknown type adds no empty pool.
    auto it = pools().find(type);
    return it == pools().end() ? 0 : it->second.size();
}

// Destroys the waiting records only; those handed out belong to their holders.
void StructBase::resetPool() { pools().clear(); }

} // namespace client
