/*
 * Answers the game's web requests from one in-memory State, shared by the server's threads and the
 * test that drives it. Both GET and POST requests to whatever path enter State::Handle, which logs
 * the request, waits if its path is held, then picks a fixed reply, a 404, a 405 or the result of
 * Answer. Answer reads and changes the same accounts and score lists that the public
 * TestWebService methods reach. One mutex guards all of it: the public methods and Handle take it,
 * and the helpers inside State rely on it being held.
 */
#include "tests/support/webservice/TestWebService.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "tests/support/webservice/HttpsServer.h"

namespace testsupport {

namespace {

// Defined before kPaths, which copies it: objects in one source file are initialised in order, so
// the other way round the set would be built from a string that does not exist yet.
const std::string kTwoPlayerGeneral = "/PHP/HighScores_mp.php";
const std::set<std::string> kPaths = {
    "/PHP/Loggin.php",          "/PHP/LogginXbox.php",     "/PHP/InsertUser.php",
    "/PHP/Change.php",          "/PHP/Forgot.php",         "/PHP/HighScores.php",
    "/PHP/HighScoresArena.php", kTwoPlayerGeneral,         "/PHP/HighScoresArena_mp.php",
    "/PHP/AddHighScore.php",    "/PHP/AddHighScore_mp.php"};

// Folds A to Z only, whatever the locale. Bytes of accented or other non-ASCII letters pass
// unchanged, so those letters still have to match exactly.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return Lower(a) == Lower(b);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a+b%21" becomes "a b!". An escape counts only when two hex digits follow,
// so "%4" and "%zz" are kept literally. For "%21" the value is 2 * 16 + 1 = 33, the character "!".
std::string DecodeComponent(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);  // a stray "%" stays as it is
        }
    }
    return out;
}

// Accepts a whole decimal number and nothing else: "12" and "-3" pass, while "", "+5", " 7", "12x"
// and a number too large for int fail. After a failure value may still have been written, as "12x"
// leaves 12 in it, so callers must check the result first.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::vector<std::string> RecordedRequest::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

std::optional<std::string> RecordedRequest::Field(const std::string& name) const {
    for (const auto& field : fields) {
        if (field.first == name) return field.second;
    }
    return std::nullopt;
}

// Splits before decoding, so an escaped "%26" or "%3D" inside a value cannot be taken for a
// separator. "a=1&&b&c=x=y" gives a/"1", b/"" and c/"x=y": empty pairs are dropped, a name without
// "=" gets an empty value, and only the first "=" divides. Repeated names are all kept.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string_view rest = body;
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        // When no "&" is left, amp is npos and substr takes the whole rest.
        const std::string_view pair = rest.substr(0, amp);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            if (eq == std::string_view::npos) {
                fields.emplace_back(DecodeComponent(pair), "");
            } else {
                fields.emplace_back(DecodeComponent(pair.substr(0, eq)),
                                    DecodeComponent(pair.substr(eq + 1)));
            }
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return fields;
}

// The methods here other than Handle take no lock. The mutex is not recursive, so locking it again
// inside them would deadlock Handle and the public methods, which already hold it.
struct TestWebService::State {
    mutable std::mutex mutex;
    std::condition_variable released;
    std::vector<ServiceAccount> accounts;
    // Index 0 is the single-player list, 1 the two-player list.
    std::vector<ServiceScore> scores[2];
    std::vector<RecordedRequest> requests;
    std::map<std::string, std::pair<int, std::string>> replies;
    std::set<std::string> held;
    // Counts waiting requests over all held paths together, not per path.
    std::size_t heldCount = 0;
    bool stopping = false;

    // The pointer leads into the accounts vector: it is good only while the lock is held and until
    // the next push_back. With duplicate names the first one added wins.
    ServiceAccount* ByName(const std::string& name) {
        for (ServiceAccount& account : accounts) {
            if (SameNoCase(account.username, name)) return &account;
        }
        return nullptr;
    }
    ServiceAccount* ByMail(const std::string& mail) {
        for (ServiceAccount& account : accounts) {
            if (SameNoCase(account.email, mail)) return &account;
        }
        return nullptr;
    }

    // Scores of (rounds, seconds) 5/40, 7/10 and 5/90 come out as 7/10, 5/90, 5/40, each written
    // like "ann|7|10|desert;". The arena must match exactly, letter case included. No scores give
    // an empty text.
    std::string Ranking(bool twoPlayers, const std::optional<std::string>& arena) const {
        std::vector<ServiceScore> list;
        for (const ServiceScore& score : scores[twoPlayers ? 1 : 0]) {
            if (!arena || score.arena == *arena) list.push_back(score);
        }
        // The stable sort is what keeps equal scores in the order they arrived.
        std::stable_sort(list.begin(), list.end(), [](const ServiceScore& a, const ServiceScore& b) {
            return a.rounds != b.rounds ? a.rounds > b.rounds : a.seconds > b.seconds;
        });
        std::string text;
        for (const ServiceScore& score : list) {
            text += score.username + "|" + std::to_string(score.rounds) + "|" +
                    std::to_string(score.seconds) + "|" + score.arena + ";";
        }
        return text;
    }

    // Takes the account by reference so that the bonus is paid once: with a bonus of 50 the first
    // log-in gets "ok|50;" and the next an empty body, which is also the plain success reply.
    static std::string BonusReply(ServiceAccount& account) {
        if (account.loginBonus == 0) return {};
        const std::string reply = "ok|" + std::to_string(account.loginBonus) + ";";
        account.loginBonus = 0;
        return reply;
    }

    // Answers a request that reached a known path with the right method. The lock is held.
    std::pair<int, std::string> Answer(const RecordedRequest& request) {
        const auto field = [&request](const char* name) { return request.Field(name); };
        const std::string& path = request.path;
        if (path == "/PHP/Loggin.php") {
            const auto name = field("usernamePost");
            const auto password = field("passwordPost");
            if (!name || !password) return {200, "Missing fields"};
            ServiceAccount* account = ByName(*name);
            if (account == nullptr || account->password != *password)
                return {200, "Wrong username or password"};
            return {200, BonusReply(*account)};
        }
        if (path == "/PHP/LogginXbox.php") {
            const auto name = field("usernamePost");
            const auto mail = field("emailPost");
            if (!name || !mail) return {200, "Missing fields"};
            ServiceAccount* account = ByName(*name);
            // An unknown name is enrolled on the spot with an empty password. For a known name the
            // mail is required but not compared.
            if (account == nullptr) {
                accounts.push_back(ServiceAccount{*name, *mail, {}, 0});
                return {200, {}};
            }
            return {200, BonusReply(*account)};
        }
        if (path == "/PHP/InsertUser.php") {
            const auto name = field("usernamePost");
            const auto mail = field("emailPost");
            const auto password = field("passwordPost");
            if (!name || !mail || !password) return {200, "Missing fields"};
            // The name is tested first, so a request that clashes on both reports the username.
            if (ByName(*name) != nullptr) return {200, "Username already exists"};
            if (ByMail(*mail) != nullptr) return {200, "Email already exists"};
            accounts.push_back(ServiceAccount{*name, *mail, *password, 0});
            return {200, {}};
        }
        if (path == "/PHP/Change.php") {
            const auto name = field("usernamePost");
            const auto oldPass = field("oldPassPost");
            const auto password = field("passwordPost");
            if (!name || !oldPass || !password) return {200, "Missing fields"};
            ServiceAccount* account = ByName(*name);
            if (account == nullptr || account->password != *oldPass) return {200, "Wrong password"};
            account->password = *password;
            return {200, {}};
        }
        if (path == "/PHP/Forgot.php") {
            const auto mail = field("emailPost");
            const auto password = field("passwordPost");
            if (!mail || !password) return {200, {}};
            ServiceAccount* account = ByMail(*mail);
            // An unknown address and a missing field give the same empty reply; only a match
            // returns text.
            if (account == nullptr) return {200, {}};
            account->password = *password;
            return {200, account->username + ";" + account->email};
        }
        if (path == "/PHP/HighScores.php") return {200, Ranking(false, std::nullopt)};
        if (path == kTwoPlayerGeneral) return {200, Ranking(true, std::nullopt)};
        if (path == "/PHP/HighScoresArena.php" || path == "/PHP/HighScoresArena_mp.php") {
            const auto arena = field("arena");
            // A missing arena field is treated as an empty arena name, which selects just the
            // scores stored without one, not the whole list.
            return {200, Ranking(path == "/PHP/HighScoresArena_mp.php", arena.value_or(""))};
        }
        // The two score posts.
        const auto name = field("usernamePost");
        const auto rounds = field("roundsPost");
        const auto seconds = field("secondsPost");
        const auto arena = field("arenaPost");
        // Whatever path has no branch above ends here, so a path newly added to kPaths needs its
        // own branch or it will be handled as a score post.
        ServiceScore score{};
        if (!name || !rounds || !seconds || !arena || !ParseInt(*rounds, score.rounds) ||
            !ParseInt(*seconds, score.seconds)) {
            return {400, "Bad score"};
        }
        score.username = *name;
        score.arena = *arena;
        scores[path == "/PHP/AddHighScore_mp.php" ? 1 : 0].push_back(score);
        return {200, {}};
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        // Built before locking, so decoding does not hold up other threads. The local copy also
        // lets a waiting request finish after ClearRequests has emptied the log.
        RecordedRequest record{request.method, request.path, request.get_header_value("Content-Type"),
                               request.body, DecodeForm(request.body)};
        std::unique_lock lock(mutex);
        requests.push_back(record);
        if (held.count(record.path) != 0) {
            ++heldCount;
            // Waiting gives up the mutex, so the test and other requests carry on meanwhile. The
            // reply is chosen only afterwards: a SetReply or store change made during the hold
            // shows in the answer.
            released.wait(lock, [&] { return stopping || held.count(record.path) == 0; });
            --heldCount;
        }
        std::pair<int, std::string> answer;
        // Looked up before the path and method checks, so a fixed reply also covers unknown paths
        // and wrong methods.
        if (const auto fixed = replies.find(record.path); fixed != replies.end()) {
            answer = fixed->second;
        } else if (kPaths.count(record.path) == 0) {
            // True when exactly one side holds: a POST to the two-player ranking, or a GET to one
            // of the other paths.
            answer = {404, "Not found"};
        } else if ((record.path == kTwoPlayerGeneral) != (record.method == "GET")) {
            answer = {405, "Method not allowed"};
        } else {
            answer = Answer(record);
        }
        response.status = answer.first;
        response.set_content(answer.second, "text/plain");
    }
};

// The handler keeps its own shared_ptr, so the state lives as long as a route can still use it.
TestWebService::TestWebService(TestCertificateAuthority& authority) : state_(std::make_shared<State>()) {
    const std::shared_ptr<State> state = state_;
    const auto handler = [state](const httplib::Request& request, httplib::Response& response) {
        state->Handle(request, response);
    };
    server_ =
        std::make_unique<LoopbackHttpsServer>(authority.IssueServer(), [&handler](httplib::Server& server) {
            // Matching every path, rather than just the known ones, is what brings unknown paths
            // into the log.
            server.Get(".*", handler);
            server.Post(".*", handler);
        });
}

// Held requests must be woken before the server goes: its destructor joins the serving thread,
// which would otherwise wait for ever on handlers nobody releases. The lock is dropped first
// because those handlers need it to continue.
TestWebService::~TestWebService() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->released.notify_all();
    server_.reset();
}

std::string TestWebService::BaseUrl() const {
    return server_->BaseUrl();
}

void TestWebService::AddAccount(ServiceAccount account) {
    const std::lock_guard lock(state_->mutex);
    state_->accounts.push_back(std::move(account));
}

std::optional<ServiceAccount> TestWebService::FindAccount(const std::string& username) const {
    const std::lock_guard lock(state_->mutex);
    const ServiceAccount* account = state_->ByName(username);
    if (account == nullptr) return std::nullopt;
    return *account;
}

// Hands out a copy, as the other getters do, so the result stays valid while requests go on
// changing the store.
std::vector<ServiceAccount> TestWebService::Accounts() const {
    const std::lock_guard lock(state_->mutex);
    return state_->accounts;
}

void TestWebService::AddScore(ServiceScore score, bool twoPlayers) {
    const std::lock_guard lock(state_->mutex);
    state_->scores[twoPlayers ? 1 : 0].push_back(std::move(score));
}

std::vector<ServiceScore> TestWebService::Scores(bool twoPlayers) const {
    const std::lock_guard lock(state_->mutex);
    return state_->scores[twoPlayers ? 1 : 0];
}

std::string TestWebService::RankingText(bool twoPlayers, const std::optional<std::string>& arena) const {
    const std::lock_guard lock(state_->mutex);
    return state_->Ranking(twoPlayers, arena);
}

std::vector<RecordedRequest> TestWebService::Requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::size_t TestWebService::RequestCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

void TestWebService::ClearRequests() {
    const std::lock_guard lock(state_->mutex);
    state_->requests.clear();
}

void TestWebService::SetReply(const std::string& path, int status, std::string body) {
    const std::lock_guard lock(state_->mutex);
    state_->replies[path] = {status, std::move(body)};
}

void TestWebService::ClearReply(const std::string& path) {
    const std::lock_guard lock(state_->mutex);
    state_->replies.erase(path);
}

void TestWebService::HoldReplies(const std::string& path) {
    const std::lock_guard lock(state_->mutex);
    state_->held.insert(path);
}

// Wakes all waiters, since one condition variable serves every held path; those on other paths
// check and sleep again. HeldCount falls only as the woken threads run, so it may not be lower yet
// on return.
void TestWebService::ReleaseReplies(const std::string& path) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->held.erase(path);
    }
    state_->released.notify_all();
}

// A request is logged and counted under one lock, so once it shows here it is already in
// Requests().
std::size_t TestWebService::HeldCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->heldCount;
}

}  // namespace testsupport
