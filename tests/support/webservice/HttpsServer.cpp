#include "tests/support/webservice/HttpsServer.h"

#include <stdexcept>

namespace testsupport {

LoopbackHttpsServer::LoopbackHttpsServer(const TlsFiles& certificate,
                                         const std::function<void(httplib::Server&)>& routes)
    : server_(certificate.certFile.c_str(), certificate.keyFile.c_str()) {
    if (!server_.is_valid()) throw std::runtime_error("test HTTPS server: certificate or key not usable");
    // One request per connection: stopping then never waits for an idle kept-alive connection.
    server_.set_keep_alive_max_count(1);
    routes(server_);
    // Binding listens at once: connections queue until the serving thread accepts them.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test HTTPS server: cannot bind 127.0.0.1");
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        finished_ = true;
    });
    // stop() only acts on a running server: wait until the accept loop has started, or a quick
    // destruction would leave the thread serving for ever.
    while (!server_.is_running() && !finished_) std::this_thread::yield();
    if (finished_) {
        thread_.join();
        throw std::runtime_error("test HTTPS server: the accept loop ended at once");
    }
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpsServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

}  // namespace testsupport
