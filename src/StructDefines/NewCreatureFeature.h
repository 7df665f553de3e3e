#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "StructDefines/NewFeatureCretType.h"
#include "network/StructBase.h"
#include "network/WireReader.h"

namespace client {

// A masked appearance. The record holds all 27 fields; a message carries only
// those whose bit is set in its 32-bit mask (bit i selects the i-th field of
// the order list), each in a compact encoding, read by readDataValue(). Fields
// that are not selected keep their previous values.
class NewCreatureFeature : public StructBase {
public:
    // Mask bits from this one on select no field.
    static constexpr int FIELD_COUNT = 27;

    NewCreatureFeature();

    // Reads the fields that `mask` selects from the reader's position into
    // `feature`, in bit order, appending each name to `values`, then refills
    // `cretType` (onReadFinish). Numbers take their width; a text is one
    // unsigned length byte and that many bytes of GB2312 (the text ends at the
    // first zero byte among them; the position moves past all of them).
    // `count` (the message's nCount) is not consulted: the mask alone says what
    // follows. Throws StructError when the bytes end before a selected field.
    // Returns the position after the last value read.
    static size_t readDataValue(NewCreatureFeature& feature, WireReader& data, int count, uint32_t mask);
    // The masked tail of a creature message: the values after the message's
    // fixed part (which ends at `fixedEnd`), selected by its "mask" field and
    // counted by its "nCount" field. Returns the position after them.
    static int readMessageTail(NewCreatureFeature& feature, const StructBase& message, ByteSpan data, int fixedEnd);

    // Refills `cretType` from the `CretType` bytes (zero when bit 22 never came).
    void onReadFinish();
    void Clear() override;

    // Names of the fields read so far, in bit order; the creature classes take
    // them from the front and apply each.
    std::deque<std::string> values;
    // The creature type, an unlinked copy of the `CretType` bytes.
    NewFeatureCretType cretType;

private:
    // Direct writes into the record's bytes: this record is never held by a
    // container, so nothing needs copying outwards.
    void storeText(const stStructInfo& field, ByteSpan gb);
    void storeRaw(const stStructInfo& field, ByteSpan bytes);
};

} // namespace client
