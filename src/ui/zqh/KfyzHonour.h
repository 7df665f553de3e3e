#pragma once
#include <string>

#include "component/VzPanel.h"
#include "engine/BdfRow.h"

namespace client {

// A rank of the honour rank list: its picture, pressed to show the rank's
// attributes for the player's job.
class KfyzHonourRank : public VzPanel {
public:
    void setInfo(const BdfRow& tbl);
    void showLine(bool isShow);
    const BdfRow& row() const { return m_row; }

private:
    BdfRow m_row;
};

// A row of the honour-rank tab's buy panel ("key,item,price").
class KfyzRankBuyCom : public VzPanel {
public:
    void setInfo(const std::string& info);
    const std::string& key() const { return m_key; }
    void buy();

private:
    std::string m_key;
};

// A cell of the honour shop ("key,item,price,binding").
class KfyzShopCom : public VzPanel {
public:
    void setInfo(const std::string& info);
    const std::string& key() const { return m_key; }
    void buy();

private:
    std::string m_key;
};

} // namespace client
