/*
 * Runs an SMTP server as a child Python process and talks to it over two pipes: closing the first
 * tells the child to stop, and the second carries its JSON lines back. The constructor spawns the
 * child and takes its first line, a "ready" event with the port; later lines are read when
 * Events() is called. ReadLine() serves both and keeps unfinished input in pending_, so a line
 * split over several reads is put together again. The destructor closes the input, drains the
 * output and reaps the child.
 */
#include "tests/support/webservice/TestSmtpServer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the child runs
// with the test's own environment.
extern char** environ;

namespace testsupport {

namespace {

// The Debian Python, which has aiosmtpd; a Python earlier on PATH may not.
#ifndef CARCOMBAT_TEST_PYTHON
#define CARCOMBAT_TEST_PYTHON "/usr/bin/python3"
#endif

std::string ScriptPath() {
    return std::string(CARCOMBAT_SOURCE_DIR) + "/tests/support/webservice/smtp_test_server.py";
}

}  // namespace

TestSmtpServer::TestSmtpServer(const Options& options) {
    std::array<int, 2> input{-1, -1};
    std::array<int, 2> output{-1, -1};
    if (pipe(input.data()) != 0 || pipe(output.data()) != 0)
        throw std::runtime_error("test SMTP server: pipe");

    std::vector<std::string> args = {CARCOMBAT_TEST_PYTHON, ScriptPath(), "--user",
                                     options.user,          "--password", options.password};
    if (!options.certificate.certFile.empty()) {
        args.insert(args.end(),
                    {"--cert", options.certificate.certFile, "--key", options.certificate.keyFile});
    }
    // argv points into the strings of args, so args must not grow or change from here until the
    // spawn. The null entry ends the list, as posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // The child must not keep the parent's pipe ends. With a copy of input[1] it would hold its
    // own input open, and closing toServer_ would not bring end of file.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends for the same reason: with output[1] open here, reading
    // fromServer_ would not reach end of file when the child exits.
    close(input[0]);
    close(output[1]);
    toServer_ = input[1];
    fromServer_ = output[0];
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("test SMTP server: cannot start " CARCOMBAT_TEST_PYTHON);
    }

    std::string line;
    if (!ReadLine(std::chrono::seconds(20), line)) throw std::runtime_error("test SMTP server did not start");
    // Without exceptions, malformed text gives a discarded value, which is not an object and so
    // fails the next check with the line in the message.
    const nlohmann::json ready = nlohmann::json::parse(line, nullptr, false);
    if (!ready.is_object() || ready.value("event", "") != "ready") {
        throw std::runtime_error("test SMTP server: unexpected first line: " + line);
    }
    port_ = ready.value("port", 0);
}

TestSmtpServer::~TestSmtpServer() {
    if (toServer_ >= 0) close(toServer_);
    if (pid_ > 0) {
        // Closed input ends the server; its output then reaches end of file. If it does not go
        // within a few seconds it is killed, so a broken server cannot hang the test run.
        std::string line;
        bool ended = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            // Waits in slices of at most half a second so that the deadline is looked at again.
            // What is read is thrown away, but reading it keeps a child that is still writing from
            // blocking on a full pipe.
            pollfd fd{fromServer_, POLLIN, 0};
            if (poll(&fd, 1, 500) < 0 && errno != EINTR) break;
            if ((fd.revents & (POLLIN | POLLHUP)) != 0) {
                std::array<char, 4096> buffer{};
                const ssize_t n = read(fromServer_, buffer.data(), buffer.size());
                if (n <= 0) ended = true;
            }
        }
        if (!ended) kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (fromServer_ >= 0) close(fromServer_);
}

// Returns the next line without its newline, or false on timeout, error or end of file; a partial
// line then stays in pending_ for the next call. One read may bring several lines, and the later
// ones are served from pending_ without polling.
bool TestSmtpServer::ReadLine(std::chrono::milliseconds most, std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (true) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{fromServer_, POLLIN, 0};
        // A negative timeout would make poll wait without limit, so a passed deadline becomes 0.
        // That still picks up input that is already there, which is what Events() relies on with
        // its zero wait.
        const int ready = poll(&fd, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        std::array<char, 4096> buffer{};
        const ssize_t n = read(fromServer_, buffer.data(), buffer.size());
        if (n <= 0) return false;
        pending_.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

// Moves the lines that have arrived into events_ and returns a copy of the whole history, so
// repeated calls see earlier events again. Lines that are not JSON are skipped. The "ready" line
// is not among them, since the constructor has consumed it.
std::vector<nlohmann::json> TestSmtpServer::Events() {
    std::string line;
    while (ReadLine(std::chrono::milliseconds(0), line)) {
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded()) events_.push_back(std::move(event));
    }
    return events_;
}

std::vector<nlohmann::json> TestSmtpServer::Events(const std::string& kind) {
    std::vector<nlohmann::json> matching;
    for (const nlohmann::json& event : Events()) {
        if (event.value("event", "") == kind) matching.push_back(event);
    }
    return matching;
}

}  // namespace testsupport
