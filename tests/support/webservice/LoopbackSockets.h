#pragma once
// Loopback sockets that misbehave on purpose: a port that refuses connections and a listener
// that never answers. Both hold their port for as long as they live, so no other test takes it.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

class LoopbackSocket {
public:
    enum class Mode {
        Refusing,  ///< bound but not listening: a connection attempt is refused at once
        Silent,    ///< listening, never accepting: the connection opens and nothing is ever said
    };

    explicit LoopbackSocket(Mode mode) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) throw std::runtime_error("socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("bind");
        socklen_t length = sizeof address;
        if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("getsockname");
        }
        port_ = ntohs(address.sin_port);
        if (mode == Mode::Silent && listen(fd_, 16) != 0) throw std::runtime_error("listen");
    }
    ~LoopbackSocket() {
        if (fd_ >= 0) close(fd_);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
