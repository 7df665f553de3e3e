// The connection and the services keep their socket and HTTP client in
// statics made before the first socket or client exists; at exit those
// statics close after the sockets' and clients' own bookkeeping is gone.
// Run alone (as the suite runs every test), this process must exit clean:
// the sanitizer reports a close that touches the bookkeeping after it died.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Http.h"
#include "platform/TcpSocket.h"

using namespace client::platform;

namespace {

struct Held {
    Held() {} // not constant-initialised: registered for exit here, first
    std::unique_ptr<TcpSocket> socket;
    std::unique_ptr<HttpClient> http;
};

TEST(ExitOrder, ASocketAndAnHttpClientHeldByStaticsCloseCleanlyAtExit) {
    static Held held;
    held.socket = std::make_unique<TcpSocket>();
    held.http = std::make_unique<HttpClient>();
    EXPECT_FALSE(TcpSocket::anyInUse());
}

} // namespace
