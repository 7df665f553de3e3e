/*
 * Reads and writes two JSON records, the file manifest and the update info. Both go through the
 * same conversion: GB2312 bytes become UTF-8 before JSON parsing, and dumped text goes back to
 * GB2312 on writing. Only the manifest may also arrive compressed, so its parse tries
 * inflateStream first. Text that is not a JSON object gives nullopt, while a bad entry inside a
 * manifest costs only that entry.
 */
#include "launcher/FileManifest.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "platform/Gb2312.h"
#include "platform/Log.h"

namespace client::launcher {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "launcher";
// A manifest beyond this when inflated is refused (a few thousand files are
// a few hundred KB).
constexpr size_t kMaxInflated = 64u << 20;

std::optional<uint64_t> number(const json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>();
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < 0) return std::nullopt;
        return uint64_t(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The negated comparison also rejects NaN, the upper bound keeps the cast inside 64 bits
        // (2^64 is about 1.845e19), and the last test rejects fractions: 12.5 is cast to 12, which
        // differs.
        if (!(d >= 0) || d > 1.8e19 || d != double(uint64_t(d))) return std::nullopt;
        return uint64_t(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Nineteen digits reach at most 9999999999999999999, which still fits in 64 bits, so the
        // sum below cannot overflow.
        if (s.empty() || s.size() > 19) return std::nullopt;
        uint64_t n = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + uint64_t(c - '0');
        }
        return n;
    }
    return std::nullopt;
}

// A version that is not a string is kept as its JSON text, so the number 7 becomes "7".
std::string versionText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

std::optional<std::string> gbText(const std::string& utf8) {
    return platform::utf8ToGb2312(utf8);
}

} // namespace

std::optional<platform::Bytes> inflateStream(const platform::Bytes& in) {
    if (in.size() < 2) return std::nullopt;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    platform::Bytes out;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    int rc = Z_OK;
    uint8_t buf[16384];
    while (rc == Z_OK) {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        // A truncated stream ends here, because inflate reports Z_BUF_ERROR once no input is left.
        // Leaving the loop instead of returning lets inflateEnd release the state.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
    }
    // Bytes after the end of the stream also count as failure, and parse() then takes the stored
    // bytes as plain text.
    const bool whole = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    if (!whole) return std::nullopt;
    return out;
}

bool safeManifestPath(const std::string& path) {
    if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
    size_t start = 0;
    // start may equal the size, so that the empty step after a trailing slash is seen: "a/" is
    // refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view step(path.data() + start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    // The unsigned type matters: UTF-8 bytes from 0x80 up would be negative in a signed char and
    // fall under the 0x20 test.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
    return true;
}

std::optional<FileManifest> FileManifest::parse(const platform::Bytes& stored, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<FileManifest> {
        if (error) *error = why;
        return std::nullopt;
    };
    const platform::Bytes bytes = inflateStream(stored).value_or(stored);
    const std::string text = platform::gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The false turns exceptions off; broken text gives a discarded value instead, which the next
    // line tests.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto files = j.find("files");
    if (files == j.end() || !files->is_object()) return fail("no \"files\" object");
    FileManifest m;
    if (auto v = j.find("ver"); v != j.end()) m.ver = versionText(*v);
    for (auto it = files->begin(); it != files->end(); ++it) {
        if (it.key() == "ver") continue;
        const json& e = it.value();
        std::optional<uint64_t> crc, size;
        if (e.is_object()) {
            if (auto c = e.find("crc"); c != e.end()) crc = number(*c);
            if (auto s = e.find("size"); s != e.end()) size = number(*s);
        }
        // Covers an entry that is not an object, a crc that number() cannot read and one beyond 32
        // bits. A missing size, in contrast, is stored as 0.
        if (!crc || *crc > 0xFFFFFFFFull) {
            platform::logWarn(kTag, "manifest entry without a usable crc left out: " + it.key());
            continue;
        }
        m.files[it.key()] = ManifestEntry{uint32_t(*crc), size.value_or(0)};
    }
    return m;
}

std::optional<FileManifest> FileManifest::read(const fs::path& path, std::string* error) {
    std::string why;
    auto bytes = platform::readFile(path, &why);
    if (!bytes) {
        if (error) *error = why;
        return std::nullopt;
    }
    auto m = parse(*bytes, error);
    // parse() has already put its reason into *error; the path goes in front of it.
    if (!m && error) *error = path.string() + ": " + *error;
    return m;
}

platform::Bytes FileManifest::toBytes() const {
    json files = json::object();
    // this-> is needed because the local JSON object hides the member of the same name.
    for (const auto& [path, e] : this->files) files[path] = json{{"crc", e.crc}, {"size", e.size}};
    const std::string text = json{{"ver", ver}, {"files", std::move(files)}}.dump();
    // Paths and versions come from manifests read as GB2312; a text that
    // cannot be written back in it is kept as UTF-8 rather than lost.
    const std::string stored = gbText(text).value_or(text);
    return platform::Bytes(stored.begin(), stored.end());
}

bool FileManifest::write(const fs::path& path) const {
    const platform::Bytes b = toBytes();
    return platform::writeFile(path, b).ok;
}

const ManifestEntry* FileManifest::find(const std::string& path) const {
    auto it = files.find(path);
    // Points into the map, so it is valid only as long as the entry stays there.
    return it == files.end() ? nullptr : &it->second;
}

std::optional<UpdateInfo> UpdateInfo::read(const fs::path& path) {
    if (!platform::fileExists(path)) return std::nullopt;
    auto bytes = platform::readFile(path);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

std::optional<UpdateInfo> UpdateInfo::parse(const platform::Bytes& stored) {
    const std::string text = platform::gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(stored.data()), stored.size()));
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("ver")) return std::nullopt;
    UpdateInfo info;
    // A null "ver" passes and gives an empty version; only an absent one is refused above.
    info.ver = versionText(j["ver"]);
    if (auto c = j.find("cdn"); c != j.end() && c->is_string()) info.cdn = c->get<std::string>();
    return info;
}

bool UpdateInfo::write(const fs::path& path) const {
    const std::string text = json{{"ver", ver}, {"cdn", cdn}}.dump();
    const std::string stored = gbText(text).value_or(text);
    return platform::writeFile(path, stored).ok;
}

} // namespace client::launcher
