#pragma once

namespace client {

// The attribute bonus record: the five attack and defence ranges and three
// single values. The bonus text builders fill one beside the text they make
// when their caller hands them one.
struct porpertyAddVO {
    int mindc = 0, maxdc = 0;
    int minmc = 0, maxmc = 0;
    int minsc = 0, maxsc = 0;
    int minac = 0, maxac = 0;
    int minmac = 0, maxmac = 0;
    int hit = 0;
    int juk = 0;
    int blood = 0;

    // Copies every field of the source into this record.
    void clone(const porpertyAddVO& source) { *this = source; }

    // "min-max": exactly two pieces set both ends (each piece read as a whole
    // decimal number, blanks allowed, a fraction dropped, anything else 0);
    // any other shape changes nothing.
    void setStringDc(const char* text) { setPair(text, mindc, maxdc); }
    void setStringMc(const char* text) { setPair(text, minmc, maxmc); }
    void setStringSc(const char* text) { setPair(text, minsc, maxsc); }
    void setStringAc(const char* text) { setPair(text, minac, maxac); }
    void setStringMac(const char* text) { setPair(text, minmac, maxmac); }

    // Sets the range of attribute kind 1 to 5 (DC, MC, SC, AC, MAC).
    void setRange(int kind, int mn, int mx);

private:
    static void setPair(const char* text, int& mn, int& mx);
};

} // namespace client
