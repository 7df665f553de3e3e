#include "platform/Gb2312.h"

#include <cerrno>
#include <iconv.h>

namespace client::platform {

namespace {

// One converter per direction and thread: iconv descriptors keep shift state
// and must not be shared between threads (workers decode text files too).
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can. Returns how many input bytes were taken
    // before an error; err is 0, EILSEQ or EINVAL (incomplete input).
    size_t run(std::string_view in, std::string& out, int& err) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // reset state
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        err = 0;
        char buf[1024];
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, dst - buf);
            if (r == static_cast<size_t>(-1)) {
                if (errno == E2BIG) continue;
                err = errno;
                break;
            }
        }
        if (err == 0) { // flush any pending state
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
            out.append(buf, dst - buf);
        }
        return in.size() - srcLeft;
    }

private:
    iconv_t cd_;
};

Converter& encoder() {
    thread_local Converter c("GB2312", "UTF-8");
    return c;
}

Converter& decoder() {
    thread_local Converter c("UTF-8", "GB2312");
    return c;
}

} // namespace

std::optional<std::string> utf8ToGb2312(std::string_view utf8) {
    Converter& c = encoder();
    if (!c.ok()) return std::nullopt;
    std::string out;
    out.reserve(utf8.size());
    int err = 0;
    c.run(utf8, out, err);
    if (err != 0) return std::nullopt; // no GB2312 form, or input that is not UTF-8
    return out;
}

std::string gb2312ToUtf8(std::string_view gb) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    Converter& c = decoder();
    std::string out;
    if (!c.ok()) {
        for (char ch : gb) {
            if (static_cast<unsigned char>(ch) < 0x80) out += ch;
            else out += kReplacement;
        }
        return out;
    }
    out.reserve(gb.size() * 3 / 2);
    while (!gb.empty()) {
        int err = 0;
        size_t taken = c.run(gb, out, err);
        if (err == 0) break;
        out += kReplacement;
        // An undecodable byte is replaced and skipped; an incomplete pair at
        // the end is one replacement.
        gb.remove_prefix(err == EINVAL ? gb.size() : taken + 1);
    }
    return out;
}

int gb2312ByteCount(std::string_view utf8) {
    auto gb = utf8ToGb2312(utf8);
    return gb ? static_cast<int>(gb->size()) : -1;
}

} // namespace client::platform
