#pragma once
// A loopback SMTP server for tests: smtp_test_server.py (aiosmtpd) in a child process, started
// with the system's Python, reporting what it saw as JSON lines on a pipe.
#include <sys/types.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/webservice/TestTls.h"

namespace testsupport {

class TestSmtpServer {
public:
    struct Options {
        TlsFiles certificate;  ///< empty files: the server offers no STARTTLS
        std::string user = "mailer";
        std::string password = "secret";
    };

    /// Starts the server and waits (up to 20 s) until it listens. Throws when it does not.
    explicit TestSmtpServer(const Options& options);
    /// Closes the server's input so it stops, and reaps it.
    ~TestSmtpServer();
    TestSmtpServer(const TestSmtpServer&) = delete;
    TestSmtpServer& operator=(const TestSmtpServer&) = delete;

    int Port() const { return port_; }
    /// Every event reported so far ("auth", "message"), without waiting for more.
    std::vector<nlohmann::json> Events();
    /// The events of one kind reported so far.
    std::vector<nlohmann::json> Events(const std::string& kind);

private:
    bool ReadLine(std::chrono::milliseconds most, std::string& line);

    pid_t pid_ = -1;
    int toServer_ = -1;
    int fromServer_ = -1;
    int port_ = 0;
    std::string pending_;
    std::vector<nlohmann::json> events_;
};

}  // namespace testsupport
