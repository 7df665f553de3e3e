// Receive and send paths of the connection against bare zlib on the same
// bodies. Run by hand in a release build (see bench/README.md); the ratios
// printed at the end compare results measured in this same run.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "network/Struct.h"
#include "network/TcpSock.h"

#include "../AllocationCounter.h"

namespace {

using client::Bytes;

// A world-message-like body: cmd/subcmd, small little-endian numbers, ids,
// zero-padded names and a little noise, so it compresses like real traffic.
Bytes makeBody(std::mt19937& rng, size_t size)
{
    Bytes b;
    b.reserve(size);
    b.push_back(2);
    b.push_back(static_cast<uint8_t>(rng() % 64));
    static const char* names[] = {"\xd5\xbd\xca\xbf", "\xb7\xa8\xca\xa6", "\xb5\xc0\xca\xbf", "monster", "npc"};
    while (b.size() < size) {
        switch (rng() % 4) {
        case 0: { // a small number in 4 bytes
            uint32_t v = rng() % 5000;
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
            break;
        }
        case 1: { // an id
            uint32_t v = rng();
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
            break;
        }
        case 2: { // a name in a zero-padded field
            std::string n = names[rng() % 5];
            size_t field = 16;
            for (size_t i = 0; i < field; ++i) b.push_back(i < n.size() ? static_cast<uint8_t>(n[i]) : 0);
            break;
        }
        default: // coordinates and flags
            b.push_back(static_cast<uint8_t>(rng() % 200));
            b.push_back(0);
            b.push_back(static_cast<uint8_t>(rng() % 8));
            break;
        }
    }
    b.resize(size);
    return b;
}

size_t pickSize(std::mt19937& rng)
{
    const unsigned r = rng() % 100;
    if (r < 60) return 10 + rng() % 31;
    if (r < 85) return 40 + rng() % 161;
    if (r < 97) return 200 + rng() % 601;
    return 800 + rng() % 1201;
}

struct Corpus {
    std::vector<Bytes> bodies;
    std::vector<Bytes> compressed; // zlib streams of the bodies
    Bytes stream;                  // the packets as the server sends them
    size_t totalBody = 0;

    Corpus()
    {
        std::mt19937 rng(12345);
        for (int i = 0; i < 2000; ++i) {
            Bytes body = makeBody(rng, pickSize(rng));
            uLongf n = compressBound(static_cast<uLong>(body.size()));
            Bytes z(n);
            compress2(z.data(), &n, body.data(), static_cast<uLong>(body.size()), Z_DEFAULT_COMPRESSION);
            z.resize(n);
            auto put32 = [&](int32_t v) {
                for (int k = 0; k < 4; ++k) stream.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
            };
            put32(static_cast<int32_t>(z.size()));
            stream.push_back(0);
            stream.push_back(128);
            put32(static_cast<int32_t>(body.size()));
            stream.insert(stream.end(), z.begin(), z.end());
            while (stream.size() % 8) stream.push_back(0);
            totalBody += body.size();
            bodies.push_back(std::move(body));
            compressed.push_back(std::move(z));
        }
    }
};

const Corpus& corpus()
{
    static Corpus c;
    return c;
}

void BM_RecvBareInflate(benchmark::State& state)
{
    const Corpus& c = corpus();
    z_stream zs{};
    inflateInit(&zs);
    Bytes out(4096);
    for (auto _ : state) {
        for (const Bytes& z : c.compressed) {
            inflateReset(&zs);
            zs.next_in = const_cast<Bytef*>(z.data());
            zs.avail_in = static_cast<uInt>(z.size());
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            inflate(&zs, Z_FINISH);
            benchmark::DoNotOptimize(out.data());
        }
    }
    inflateEnd(&zs);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.compressed.size()));
}

void BM_RecvOneShotUncompress(benchmark::State& state)
{
    const Corpus& c = corpus();
    Bytes out(4096);
    for (auto _ : state) {
        for (const Bytes& z : c.compressed) {
            uLongf n = static_cast<uLongf>(out.size());
            uncompress(out.data(), &n, z.data(), static_cast<uLong>(z.size()));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.compressed.size()));
}

// Allocations of the receive path's measured passes, once warm (must stay 0),
// and whether it ran at all.
uint64_t g_recvAllocs = 0;
bool g_recvRan = false;

// Cutting, inflating and queueing, fed in socket-sized reads, with the pump's
// return of each buffer to the pool.
void BM_RecvClient(benchmark::State& state)
{
    const Corpus& c = corpus();
    client::TcpSock sock;
    const size_t chunk = 16 * 1024;
    auto feed = [&] {
        for (size_t at = 0; at < c.stream.size(); at += chunk) {
            const size_t n = std::min(chunk, c.stream.size() - at);
            sock.receive(client::ByteSpan(c.stream.data() + at, n));
            while (!sock.m_MsgList.empty()) sock.putBuff(sock.m_MsgList.popFront());
        }
    };
    // Warm the pool. It hands out its oldest buffer first, and a buffer grows
    // once (from its first 2048 bytes to 4096) the first time a body over
    // 1790 bytes lands in it; as the pool turns, each pass lays its bodies on
    // the buffers at another offset, so a buffer may go many passes before it
    // meets a large body. Warm: at least as many passes as the pool holds
    // buffers (every buffer has then been at every place of a pass), the
    // last of them allocating nothing.
    int warm = 0;
    for (uint64_t allocs = 1; (allocs != 0 || warm < int(sock.pooledBuffers())) && warm < 2000; ++warm) {
        const uint64_t at = g_allocs.load();
        feed();
        allocs = g_allocs.load() - at;
    }
    state.counters["warm_passes"] = double(warm);
    const uint64_t before = g_allocs.load();
    uint64_t messages = 0;
    for (auto _ : state) {
        feed();
        messages += c.compressed.size();
    }
    const uint64_t allocs = g_allocs.load() - before; // before the counters' own entries are made
    g_recvAllocs += allocs;
    g_recvRan = g_recvRan || messages > 0;
    state.counters["allocs/msg"] = static_cast<double>(allocs) / static_cast<double>(messages);
    state.counters["allocs"] = static_cast<double>(allocs);
    state.counters["pooled"] = static_cast<double>(sock.pooledBuffers());
    state.SetItemsProcessed(static_cast<int64_t>(messages));
}

void BM_SendBareDeflate(benchmark::State& state)
{
    const Corpus& c = corpus();
    z_stream zs{};
    deflateInit(&zs, Z_DEFAULT_COMPRESSION);
    Bytes out(8192);
    for (auto _ : state) {
        for (const Bytes& b : c.bodies) {
            deflateReset(&zs);
            zs.next_in = const_cast<Bytef*>(b.data());
            zs.avail_in = static_cast<uInt>(b.size());
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            deflate(&zs, Z_FINISH);
            benchmark::DoNotOptimize(out.data());
        }
    }
    deflateEnd(&zs);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.bodies.size()));
}

void BM_SendOneShotCompress2(benchmark::State& state)
{
    const Corpus& c = corpus();
    Bytes out(8192);
    for (auto _ : state) {
        for (const Bytes& b : c.bodies) {
            uLongf n = static_cast<uLongf>(out.size());
            compress2(out.data(), &n, b.data(), static_cast<uLong>(b.size()), Z_DEFAULT_COMPRESSION);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.bodies.size()));
}

// A message whose fields hold one body of the corpus.
class BenchMsg : public client::Struct {
public:
    explicit BenchMsg(const Bytes& body)
    {
        AddProperty("data", TYPE_BYTES, static_cast<int>(body.size() - 2));
        SetValue("data", client::ByteSpan(body).subspan(2));
        cmd(body[0] << 8 | body[1]);
    }
};

// Building, compressing and padding each message's packet in its own buffer.
void BM_SendClient(benchmark::State& state)
{
    const Corpus& c = corpus();
    std::vector<std::unique_ptr<BenchMsg>> msgs;
    for (const Bytes& b : c.bodies) msgs.push_back(std::make_unique<BenchMsg>(b));
    for (auto& m : msgs) m->buildPacket(); // grow each packet buffer once
    const uint64_t before = g_allocs.load();
    uint64_t n = 0;
    for (auto _ : state) {
        for (auto& m : msgs) benchmark::DoNotOptimize(m->buildPacket().data());
        n += msgs.size();
    }
    state.counters["allocs/msg"] = static_cast<double>(g_allocs.load() - before) / static_cast<double>(n);
    state.SetItemsProcessed(static_cast<int64_t>(n));
}

BENCHMARK(BM_RecvBareInflate);
BENCHMARK(BM_RecvOneShotUncompress);
BENCHMARK(BM_RecvClient);
BENCHMARK(BM_SendBareDeflate);
BENCHMARK(BM_SendOneShotCompress2);
BENCHMARK(BM_SendClient);

// One whole pass over the corpus per call, for the interleaved ratios.
struct Passes {
    z_stream inf{}, def{};
    Bytes out = Bytes(8192);
    client::TcpSock sock;
    std::vector<std::unique_ptr<BenchMsg>> msgs;

    Passes()
    {
        inflateInit(&inf);
        deflateInit(&def, Z_DEFAULT_COMPRESSION);
        for (const Bytes& b : corpus().bodies) msgs.push_back(std::make_unique<BenchMsg>(b));
    }
    ~Passes()
    {
        inflateEnd(&inf);
        deflateEnd(&def);
    }
    void bareInflate()
    {
        for (const Bytes& z : corpus().compressed) {
            inflateReset(&inf);
            inf.next_in = const_cast<Bytef*>(z.data());
            inf.avail_in = static_cast<uInt>(z.size());
            inf.next_out = out.data();
            inf.avail_out = static_cast<uInt>(out.size());
            inflate(&inf, Z_FINISH);
            benchmark::DoNotOptimize(out.data());
        }
    }
    void oneShotUncompress()
    {
        for (const Bytes& z : corpus().compressed) {
            uLongf n = static_cast<uLongf>(out.size());
            uncompress(out.data(), &n, z.data(), static_cast<uLong>(z.size()));
            benchmark::DoNotOptimize(out.data());
        }
    }
    void clientReceive()
    {
        const Bytes& st = corpus().stream;
        const size_t chunk = 16 * 1024;
        for (size_t at = 0; at < st.size(); at += chunk) {
            sock.receive(client::ByteSpan(st.data() + at, std::min(chunk, st.size() - at)));
            while (!sock.m_MsgList.empty()) sock.putBuff(sock.m_MsgList.popFront());
        }
    }
    void bareDeflate()
    {
        for (const Bytes& b : corpus().bodies) {
            deflateReset(&def);
            def.next_in = const_cast<Bytef*>(b.data());
            def.avail_in = static_cast<uInt>(b.size());
            def.next_out = out.data();
            def.avail_out = static_cast<uInt>(out.size());
            deflate(&def, Z_FINISH);
            benchmark::DoNotOptimize(out.data());
        }
    }
    void oneShotCompress()
    {
        for (const Bytes& b : corpus().bodies) {
            uLongf n = static_cast<uLongf>(out.size());
            compress2(out.data(), &n, b.data(), static_cast<uLong>(b.size()), Z_DEFAULT_COMPRESSION);
            benchmark::DoNotOptimize(out.data());
        }
    }
    void clientSend()
    {
        for (auto& m : msgs) benchmark::DoNotOptimize(m->buildPacket().data());
    }
};

double seconds(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Median over rounds of (client pass / baseline pass), timed back to back
// (client, baseline, client) so that both see the same machine load.
double interleavedRatio(const std::function<void()>& clientPass, const std::function<void()>& basePass, int rounds)
{
    clientPass();
    basePass();
    std::vector<double> r;
    for (int i = 0; i < rounds; ++i) {
        const double a = seconds(clientPass);
        const double b = seconds(basePass);
        const double c = seconds(clientPass);
        r.push_back((a + c) / (2 * b));
    }
    std::sort(r.begin(), r.end());
    return r[r.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Passes p;
    const int rounds = bench::rounds(41);
    auto line = [](const char* what, double r, double target) {
        std::printf("%-44s %5.2fx%s\n", what, r,
                    target > 0 ? (r <= target ? "  (target met)" : "  (OVER TARGET)") : "");
        return target <= 0 || r <= target;
    };
    const Corpus& c = corpus();
    std::printf("\n%zu messages, bodies 10..2000 bytes, %zu body bytes per pass; median of %d interleaved rounds\n",
                c.bodies.size(), c.totalBody, rounds);
    bool ok = true;
    ok &= line("receive: client / bare inflateReset+inflate",
               interleavedRatio([&] { p.clientReceive(); }, [&] { p.bareInflate(); }, rounds), 1.1);
    line("receive: client / one-shot uncompress",
         interleavedRatio([&] { p.clientReceive(); }, [&] { p.oneShotUncompress(); }, rounds), 0);
    ok &= line("send: client / bare deflateReset+deflate",
               interleavedRatio([&] { p.clientSend(); }, [&] { p.bareDeflate(); }, rounds), 1.1);
    line("send: client / one-shot compress2",
         interleavedRatio([&] { p.clientSend(); }, [&] { p.oneShotCompress(); }, rounds), 0);
    // The warm receive path allocating is a count, not a time: the run's own fault.
    const bool filtered = !g_recvRan; // the table left out (--benchmark_filter)
    return bench::verdict(bench::held(filtered || g_recvAllocs == 0, "the warm receive path allocated"), ok);
}
