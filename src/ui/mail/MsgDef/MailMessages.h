#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "StructDefines/stItem.h"
#include "network/Struct.h"
#include "ui/mail/StructDef/MailRecords.h"

namespace client {

// The mail messages (command group 8). Every error byte is signed; the
// replies with a tail read whole records only (the rest is logged).

// Asks for the mail list (8/1); no body.
class stMailQueryEncoder : public Struct {
public:
    static constexpr int value = 2049;
    explicit stMailQueryEncoder(ReadData data = std::nullopt);
};

// The mail list (8/2): code 0 a list, 15 no mail at all.
class stMailQueryRetDecoder : public Struct {
public:
    static constexpr int value = 2050;
    explicit stMailQueryRetDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::unique_ptr<stMailSummary>> mails;
};

// Asks for one mail (8/3).
class stMailQueryDetailEncoder : public Struct {
public:
    static constexpr int value = 2051;
    explicit stMailQueryDetailEncoder(ReadData data = std::nullopt);
};

// The number of new mails (8/4), unasked.
class stMailGetNewMailDecoder : public Struct {
public:
    static constexpr int value = 2052;
    explicit stMailGetNewMailDecoder(ReadData data = std::nullopt);
};

// Takes a mail's attachments (8/7); the item id always goes as zeros.
class stMailGetItemEncoder : public Struct {
public:
    static constexpr int value = 2055;
    explicit stMailGetItemEncoder(ReadData data = std::nullopt);
};

// Deletes mail (8/8): the flag and ten ids; one mail goes in dwMailIDs0.
class stMailDeleteMailEncoder : public Struct {
public:
    static constexpr int value = 2056;
    static constexpr int IDS = 10;
    explicit stMailDeleteMailEncoder(ReadData data = std::nullopt);
};

// One mail's detail (8/9): the error code, then the detail record filling
// the rest of the message.
class stMailQueryDetailRetDecoder : public Struct {
public:
    static constexpr int value = 2057;
    explicit stMailQueryDetailRetDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::unique_ptr<stMailDetail> MailDetail;
};

// The result of taking attachments (8/12).
class stMailGetItemRetDecoder : public Struct {
public:
    static constexpr int value = 2060;
    explicit stMailGetItemRetDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;
    std::vector<std::unique_ptr<stItem>> items;
};

} // namespace client
