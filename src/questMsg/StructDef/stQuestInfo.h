#pragma once
#include <cstdint>
#include <string>

#include "network/Struct.h"

namespace client {

// One quest as the server reports it: a 2231-byte little-endian record
// without a message head. Texts are GB2312, zero-padded.
//
//     0 id u32            4 questsection u32    8 questtype u32
//    12 questsubtype u32 16 questlv u32        20 timelimit u32
//    24 beginnpcid u32   28 beginnpcname 48    76 endnpcid u32
//    80 endnpcfaceid u32 84 endnpcname 48     132 questname 48
//   180 dis 512         692 targetdis 512    1204 jiangli 1024
//  2228 star i8        2229 itemchoose flag  2230 queststatus i8
//
// Every field has a member of the same name, refreshed by read and clone;
// `star` alone is read from and written to the bytes on each access.
class stQuestInfo : public StructBase {
public:
    static constexpr int _DESCLEN_ = 512;
    static constexpr int SIZE = 2231;

    explicit stQuestInfo(ReadData data = std::nullopt);

    int read(ReadData data) override;
    void clone(ByteSpan s, size_t nlen = 0) override;

    int star() { return int(GetInt("star")); }
    void setStar(int v) { SetValue("star", v); }
    // Writes the status into the bytes and the member.
    void setQueststatus(int status);
    // Writes the target text into the bytes and the member (a text too long
    // for its field leaves the field empty, as every text field does).
    void setTargetdis(const std::string& text);
    void setDis(const std::string& text);

    uint32_t id = 0, questsection = 0, questtype = 0, questsubtype = 0, questlv = 0, timelimit = 0;
    uint32_t beginnpcid = 0, endnpcid = 0, endnpcfaceid = 0;
    std::string beginnpcname, endnpcname, questname, dis, targetdis, jiangli;
    bool itemchoose = false;
    int queststatus = 0;

private:
    void refresh();
};

} // namespace client
