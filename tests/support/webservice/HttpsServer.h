#pragma once
// A loopback HTTPS server for tests: cpp-httplib with OpenSSL on 127.0.0.1 and a port the system
// picks, serving on its own threads until the object goes away.
#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/webservice/TestTls.h"

namespace testsupport {

class LoopbackHttpsServer {
public:
    /// Registers the routes, binds 127.0.0.1:0 and starts serving. Throws when it cannot bind.
    LoopbackHttpsServer(const TlsFiles& certificate, const std::function<void(httplib::Server&)>& routes);
    /// Stops serving and joins the server's threads.
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    int Port() const { return port_; }
    /// "https://127.0.0.1:<port>".
    std::string BaseUrl() const;

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace testsupport
