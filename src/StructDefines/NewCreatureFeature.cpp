/*
 * Reads an appearance record in which only the fields chosen by a bit mask are on the wire. A
 * message reads its fixed part and calls readMessageTail(), which passes the mask to
 * readDataValue(). That walks the bits upward, stores each chosen field by its declared type and
 * adds its name to values. onReadFinish() then refreshes the nested cretType from the stored
 * bytes.
 */
#include "StructDefines/NewCreatureFeature.h"

#include <algorithm>
#include <cstring>

#include "network/Struct.h"
#include "network/StructError.h"

namespace client {

// The order here is the mask's bit order: bit 0 is dwpkSword, bit 22 CretType and bit 26
// lifestate. Inserting or moving a field shifts the meaning of later bits.
NewCreatureFeature::NewCreatureFeature()
{
    AddProperty("dwpkSword", TYPE_DWORD);
    AddProperty("dwGroupId", TYPE_DWORD);
    AddProperty("btGroupMaster", TYPE_BYTE);
    AddProperty("dwClanId", TYPE_DWORD);
    AddProperty("btClanMaster", TYPE_BYTE);
    AddProperty("btBattleCamp", TYPE_BYTE);
    AddProperty("n_bo_AllFeature", TYPE_DWORD);
    AddProperty("btGmLv", TYPE_BYTE);
    AddProperty("dwVip", TYPE_DWORD);
    AddProperty("dwShenJia", TYPE_DWORD);
    AddProperty("dwFaBao", TYPE_DWORD);
    AddProperty("dwRidePet", TYPE_DWORD);
    AddProperty("gongxuntile", TYPE_INT);
    AddProperty("nShengZhuangLv", TYPE_INT);
    AddProperty("nShenZhuanglv", TYPE_INT);
    AddProperty("shuxingtitle", TYPE_INT);
    AddProperty("dwMinGuildId", TYPE_DWORD);
    AddProperty("btMinGuildMaster", TYPE_BYTE);
    AddProperty("job", TYPE_BYTE);
    AddProperty("sex", TYPE_BYTE);
    AddProperty("weapon", TYPE_DWORD);
    AddProperty("dress", TYPE_DWORD);
    AddProperty("CretType", TYPE_BYTES, cretType.size());
    AddProperty("dwMasterTmpID", TYPE_DWORD);
    AddProperty("szShowName", TYPE_STRING, Struct::_MAX_NAME_LEN);
    AddProperty("nLevel", TYPE_INT);
    AddProperty("lifestate", TYPE_BYTE);
}

// The message must declare both nCount and mask. Reading starts at fixedEnd, and the returned
// position counts from the start of data, not of the tail.
int NewCreatureFeature::readMessageTail(NewCreatureFeature& feature, const StructBase& message, ByteSpan data,
                                        int fixedEnd)
{
    WireReader r(data, static_cast<size_t>(fixedEnd));
    return static_cast<int>(readDataValue(feature, r, static_cast<int>(message.GetInt("nCount")),
                                          static_cast<uint32_t>(message.GetInt("mask"))));
}

size_t NewCreatureFeature::readDataValue(NewCreatureFeature& feature, WireReader& data, int /*count*/, uint32_t mask)
{
    size_t beyond = 0; // how far a cut name's length reached past the end
    for (int bit = 0; bit < FIELD_COUNT; ++bit) {
        // Mask 5 selects bits 0 and 2, so four bytes of dwpkSword and one of btGroupMaster are
        // read. Bits from FIELD_COUNT up are ignored.
        if (!(mask & (1u << bit))) continue;
        const stStructInfo* f = feature.GetStructInfo(bit);
        if (!f) throw StructError("masked appearance: the record has no field " + std::to_string(bit));
        const std::string& name = f->szName;
        feature.values.push_back(name);
        switch (f->nType) {
        // Signed read: a wire byte of 200 is passed on as -56.
        case TYPE_BYTE: feature.SetValue(name, data.i8()); break;
        case TYPE_CHAR: feature.SetValue(name, data.u8()); break;
        case TYPE_BOOL: feature.SetValue(name, data.u8() != 0); break;
        case TYPE_WORD: feature.SetValue(name, data.i16()); break;
        case TYPE_INT: feature.SetValue(name, data.i32()); break;
        case TYPE_DWORD: feature.SetValue(name, data.u32()); break;
        case TYPE_FLOAT: feature.SetValue(name, data.f32()); break;
        case TYPE_DOUBLE: feature.SetValue(name, data.f64()); break;
        case TYPE_INT64: feature.storeRaw(*f, data.bytes(8, name)); break;
        case TYPE_STRING: {
            // The text is what its L bytes hold before the end of the
            // message; the position moves past all L. A field after a name
            // cut short by the end finds no bytes left and fails.
            const size_t len = data.u8();
            // With a length of 20 and 12 bytes left, 12 are stored and beyond grows by 8.
            const size_t there = std::min(len, data.remaining());
            feature.storeText(*f, data.bytes(there, name));
            beyond += len - there;
            break;
        }
        case TYPE_BYTES: feature.storeRaw(*f, data.bytes(static_cast<size_t>(f->nLen), name)); break;
        default: throw StructError("masked appearance: field " + name + " has no wire form");
        }
    }
    feature.onReadFinish();
    return data.position() + beyond;
}

void NewCreatureFeature::storeText(const stStructInfo& field, ByteSpan gb)
{
    // The text-field rule on the received bytes as they are: the text ends at
    // its first zero byte and is kept only when a zero byte still fits after it.
    const auto end = std::find(gb.begin(), gb.end(), uint8_t{0});
    const size_t len = static_cast<size_t>(end - gb.begin());
    uint8_t* p = m_bytes.data() + field.nPosition;
    // Clearing the whole field first removes the tail of a longer earlier name. Text that does not
    // fit is dropped, not cut: with nLen 8, seven bytes are stored but eight leave the field
    // empty.
    std::memset(p, 0, static_cast<size_t>(field.nLen));
    if (len < static_cast<size_t>(field.nLen)) std::memcpy(p, gb.data(), len);
}

void NewCreatureFeature::storeRaw(const stStructInfo& field, ByteSpan bytes)
{
    // Copies no more than the field holds, so a neighbouring field is not overwritten.
    const size_t n = std::min(bytes.size(), static_cast<size_t>(field.nLen));
    std::memcpy(m_bytes.data() + field.nPosition, bytes.data(), n);
}

// CretType is declared without a link to cretType, so its bytes have to be parsed here. This also
// runs when the mask left bit 22 out.
void NewCreatureFeature::onReadFinish()
{
    const stStructInfo* f = FieldInfo("CretType");
    if (!f) return;
    cretType.read(ByteSpan(m_bytes).subspan(static_cast<size_t>(f->nPosition), static_cast<size_t>(f->nLen)));
}

void NewCreatureFeature::Clear()
{
    StructBase::Clear();
    // The name list and nested record are separate members, so each is cleared here.
    values.clear();
    cretType.Clear();
}

} // namespace client
