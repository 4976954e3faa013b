#pragma once
// A stand-in for the game's account web service, for tests: the eleven "/PHP/" paths on a
// loopback HTTPS server with a certificate from a test authority, a small in-memory account
// store, score lists answered in the ranking list text, and a log of every request received.
//
// It is test tooling, not a product server: it keeps everything in memory, checks passwords in
// clear, and answers with short fixed messages. What it promises:
// - Every request is recorded (method, path, content type, raw body, fields in the order sent,
//   decoded) before it is answered, including requests to unknown paths and with a wrong method.
// - "/PHP/HighScores_mp.php" answers GET only, every other path POST only; a wrong method gets
//   405, an unknown path 404.
// - Names and mail addresses are matched ignoring letter case (as a case-insensitive database
//   column would); replies carry the stored spelling.
// - Faults for tests: a fixed reply (status and body) per path, and holding the replies of a path
//   until released, to make calls overlap or outlive their caller.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/webservice/TestTls.h"

namespace testsupport {

class LoopbackHttpsServer;

struct RecordedRequest {
    std::string method;  ///< "GET" or "POST"
    std::string path;
    std::string contentType;
    std::string body;                                         ///< as received
    std::vector<std::pair<std::string, std::string>> fields;  ///< decoded, in the order sent

    std::vector<std::string> FieldNames() const;
    /// The value of the first field with this name; nullopt when absent.
    std::optional<std::string> Field(const std::string& name) const;
};

struct ServiceAccount {
    std::string username;
    std::string email;
    std::string password;
    int loginBonus = 0;  ///< credits granted at the next log-in ("ok|n;"), then 0
};

struct ServiceScore {
    std::string username;
    int rounds = 0;
    int seconds = 0;
    std::string arena;
};

/// Decodes an application/x-www-form-urlencoded body, keeping the order of the fields.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);

class TestWebService {
public:
    /// Starts serving on 127.0.0.1 with a certificate issued by `authority`.
    explicit TestWebService(TestCertificateAuthority& authority);
    ~TestWebService();
    TestWebService(const TestWebService&) = delete;
    TestWebService& operator=(const TestWebService&) = delete;

    /// The base address: "https://127.0.0.1:<port>".
    std::string BaseUrl() const;

    // ---- the store ----
    void AddAccount(ServiceAccount account);
    std::optional<ServiceAccount> FindAccount(const std::string& username) const;
    /// Every account in the store, in the order they were added.
    std::vector<ServiceAccount> Accounts() const;
    /// Single-player ("/PHP/AddHighScore.php") or two-player ("/PHP/AddHighScore_mp.php") list.
    void AddScore(ServiceScore score, bool twoPlayers = false);
    std::vector<ServiceScore> Scores(bool twoPlayers = false) const;
    /// The ranking list text of a list: best first (more rounds, then more seconds; ties keep the
    /// order they arrived in), only the arena's scores when `arena` is given.
    std::string RankingText(bool twoPlayers, const std::optional<std::string>& arena) const;

    // ---- the log ----
    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    void ClearRequests();

    // ---- faults ----
    /// From now on `path` answers with this status and body, whatever was sent (it is still
    /// recorded, and the store is not touched).
    void SetReply(const std::string& path, int status, std::string body);
    void ClearReply(const std::string& path);
    /// Requests to `path` are recorded, then wait unanswered until ReleaseReplies(path).
    void HoldReplies(const std::string& path);
    void ReleaseReplies(const std::string& path);
    /// Requests waiting under HoldReplies.
    std::size_t HeldCount() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    std::unique_ptr<LoopbackHttpsServer> server_;
};

}  // namespace testsupport
