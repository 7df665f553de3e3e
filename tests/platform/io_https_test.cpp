// HTTPS with verification on: a peer whose certificate nobody vouches for is
// refused; the same peer is taken once its certificate is trusted. The
// certificate and its key are made for the test run and never kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "platform/Http.h"

using namespace client::platform;
namespace fs = std::filesystem;

namespace {

// A self-signed certificate for 127.0.0.1, written as PEM beside its key.
bool makeCertificate(const fs::path& cert, const fs::path& key) {
    // Makes a throwaway RSA key and a certificate around it, signs the certificate with that same
    // key, then writes both files. The result is true only if both PEM files were written.
    EVP_PKEY* pkey = EVP_RSA_gen(2048);
    X509* x = X509_new();
    if (!pkey || !x) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Both offsets are seconds from now, so the certificate is valid from one minute ago until one
    // hour ahead. Starting in the past keeps it from being judged not yet valid in the second it
    // was made.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, pkey);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate its own root. That is why
    // the test can later pass this very file as the trusted CA.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    bool ok = true;
    // Verification of an address looks for an IP entry in the subject alternative name. CA:TRUE
    // lets the certificate stand as its own issuer.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // X509_add_ext stores a copy, so the extension is freed in each round. A null extension
        // makes ok false, and freeing null does nothing.
        ok = ok && ext && X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes after all fields and extensions are set, because the signature covers them.
    ok = ok && X509_sign(x, pkey, EVP_sha256());
    FILE* f = ok ? std::fopen(cert.c_str(), "w") : nullptr;
    ok = f && PEM_write_X509(f, x);
    if (f) std::fclose(f);
    f = ok ? std::fopen(key.c_str(), "w") : nullptr;
    // With no cipher given the key is written unencrypted, so the peer can load it without a
    // passphrase.
    ok = f && PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    if (f) std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(pkey);
    return ok;
}

// A one-file HTTPS peer (Python's standard library) that takes two
// connections and answers "secret page" to a GET.
class TlsPeer {
public:
    // Blocks until the script prints its port. The script prints after loading certificate and
    // key, so once a port is known the key file may be deleted.
    TlsPeer(const fs::path& cert, const fs::path& key) {
        // Port 0 lets the system choose a free port. A failed handshake uses up one of the two
        // rounds just as a served page does, which matches one refused and one accepted request.
        const std::string script =
            "import http.server,ssl,sys\n"
            "class H(http.server.BaseHTTPRequestHandler):\n"
            "  def do_GET(self):\n"
            "    b=b'secret page'\n"
            "    self.send_response(200);self.send_header('Content-Length',str(len(b)));self.end_headers();self.wfile.write(b)\n"
            "  def log_message(self,*a): pass\n"
            "s=http.server.HTTPServer(('127.0.0.1',0),H)\n"
            "c=ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER);c.load_cert_chain(sys.argv[1],sys.argv[2])\n"
            "s.socket=c.wrap_socket(s.socket,server_side=True)\n"
            "print(s.server_address[1],flush=True)\n"
            "s.timeout=20\n"
            "for _ in range(2):\n"
            "  try: s.handle_request()\n"
            "  except Exception: pass\n";
        // exec replaces the shell with Python, so pclose waits for the peer itself. The quoted
        // substitution hands the whole script over as one argument.
        const std::string cmd = "exec python3 -c \"$(printf '%s' '" + escape(script) + "')\" '" + cert.string() + "' '" +
                                key.string() + "'";
        pipe_ = ::popen(cmd.c_str(), "r");
        char line[64];
        // If Python is missing or the script fails early, no line arrives and port_ stays 0, which
        // the test checks.
        if (pipe_ && std::fgets(line, sizeof line, pipe_)) port_ = std::atoi(line);
    }
    // The peer ends by itself after two connections (or 20 s without one).
    ~TlsPeer() {
        if (pipe_) ::pclose(pipe_);
    }
    int port() const { return port_; }

private:
    static std::string escape(const std::string& s) {
        std::string out;
        // A single quote cannot appear inside single-quoted shell text, so the text is closed, an
        // escaped quote added and the text reopened: a'b becomes a'\''b.
        for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out;
    }
    FILE* pipe_ = nullptr;
    int port_ = 0;
};

// Turns the callback interface into a blocking call by polling the client every 5 ms. Without an
// answer in 20 seconds it returns a default HttpResponse.
HttpResponse fetch(HttpClient& http, HttpRequest req) {
    std::optional<HttpResponse> got;
    http.request(std::move(req), [&](const HttpResponse& r) { got = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got.value_or(HttpResponse{});
}

} // namespace

TEST(Https, AnUntrustedCertificateIsRefusedAndATrustedOneIsTaken) {
    const fs::path dir = fs::path(CLIENT_TEST_BINARY_DIR) / "https";
    fs::create_directories(dir);
    const fs::path cert = dir / "peer.pem", key = dir / "peer.key";
    ASSERT_TRUE(makeCertificate(cert, key));
    {
        // The inner block makes the peer end before the folder is removed.
        TlsPeer peer(cert, key);
        fs::remove(key); // the peer has read it
        ASSERT_GT(peer.port(), 0);
        const std::string url = "https://127.0.0.1:" + std::to_string(peer.port()) + "/getServerList.php";
        HttpClient http;

        HttpRequest plain;
        plain.url = url;
        HttpResponse refused = fetch(http, plain);
        EXPECT_FALSE(refused.ok);
        // Status 0 shows that the request failed before any HTTP answer was read.
        EXPECT_EQ(refused.status, 0);
        EXPECT_TRUE(refused.body.empty());
        EXPECT_FALSE(refused.error.empty());

        // The second request differs from the first in caFile alone, so trust is what changes the
        // outcome. It also goes through the same client, so the earlier refusal must not linger
        // there.
        HttpRequest trusting = plain;
        trusting.caFile = cert.string();
        HttpResponse taken = fetch(http, trusting);
        EXPECT_TRUE(taken.ok) << taken.error;
        EXPECT_EQ(taken.text(), "secret page");
    }
    fs::remove_all(dir);
}
