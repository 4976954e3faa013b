// test_web_service: the loopback web service stand-in for shell-driven end-to-end runs.
//
//   test_web_service --requests OUT.json [--score NAME|ROUNDS|SECONDS|ARENA ...]
//                    [--score-mp NAME|ROUNDS|SECONDS|ARENA ...] [--account NAME|MAIL|PASSWORD|BONUS ...]
//                    [--accounts-out ACCOUNTS.json] [--smtp-certificate]
//
// Prints "BASE_URL CA_FILE" as its first line (the address to put in "web.baseUrl" and the test
// authority's certificate for "web.caFile"), serves until its standard input closes, then writes
// every request it received to OUT.json as [{"method", "path", "fields": [[name, value], ...]}]
// and exits. Everything stays on 127.0.0.1 and goes away with the process. --score and --score-mp
// put a result on the single- or two-player list before it starts serving, --account an account
// (with the credits of its next log-in bonus) in the store. --accounts-out writes the store's
// accounts at exit as [{"username", "email", "password"}], so a script can see what a
// registration or a password change left there. --smtp-certificate issues a server certificate for
// 127.0.0.1 from the same test authority and prints "CERT_FILE KEY_FILE" as a second line, for the
// SMTP stand-in (smtp_test_server.py) of the same run; the files last as long as the process.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/webservice/TestTls.h"
#include "tests/support/webservice/TestWebService.h"

namespace {

constexpr const char* kUsage =
    "usage: test_web_service --requests OUT.json [--score NAME|ROUNDS|SECONDS|ARENA ...] "
    "[--score-mp NAME|ROUNDS|SECONDS|ARENA ...] [--account NAME|MAIL|PASSWORD|BONUS ...] "
    "[--accounts-out ACCOUNTS.json] [--smtp-certificate]\n";

/// "name|rounds|seconds|arena"; nullopt when it is not four fields with two whole numbers.
std::optional<testsupport::ServiceScore> ParseScore(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(text.substr(start, bar - start));
    fields.push_back(text.substr(start));
    if (fields.size() != 4) return std::nullopt;
    try {
        std::size_t used = 0;
        const int rounds = std::stoi(fields[1], &used);
        if (used != fields[1].size()) return std::nullopt;
        const int seconds = std::stoi(fields[2], &used);
        if (used != fields[2].size()) return std::nullopt;
        return testsupport::ServiceScore{fields[0], rounds, seconds, fields[3]};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// "name|mail|password|bonus"; nullopt when it is not four fields, a name and a whole number.
std::optional<testsupport::ServiceAccount> ParseAccount(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(text.substr(start, bar - start));
    fields.push_back(text.substr(start));
    if (fields.size() != 4 || fields[0].empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const int bonus = std::stoi(fields[3], &used);
        if (used != fields[3].size()) return std::nullopt;
        return testsupport::ServiceAccount{fields[0], fields[1], fields[2], bonus};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string requestsFile;
    std::string accountsFile;
    bool smtpCertificate = false;
    std::vector<std::pair<testsupport::ServiceScore, bool>> scores;
    std::vector<testsupport::ServiceAccount> accounts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--requests" && i + 1 < argc) {
            requestsFile = argv[++i];
        } else if ((arg == "--score" || arg == "--score-mp") && i + 1 < argc) {
            const std::optional<testsupport::ServiceScore> score = ParseScore(argv[++i]);
            if (!score) {
                std::cerr << "test_web_service: " << arg << " takes NAME|ROUNDS|SECONDS|ARENA\n";
                return 2;
            }
            scores.emplace_back(*score, arg == "--score-mp");
        } else if (arg == "--smtp-certificate") {
            smtpCertificate = true;
        } else if (arg == "--accounts-out" && i + 1 < argc) {
            accountsFile = argv[++i];
        } else if (arg == "--account" && i + 1 < argc) {
            const std::optional<testsupport::ServiceAccount> account = ParseAccount(argv[++i]);
            if (!account) {
                std::cerr << "test_web_service: --account takes NAME|MAIL|PASSWORD|BONUS\n";
                return 2;
            }
            accounts.push_back(*account);
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (requestsFile.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        testsupport::TestCertificateAuthority authority;
        testsupport::TestWebService service(authority);
        for (const auto& [score, twoPlayers] : scores) service.AddScore(score, twoPlayers);
        for (const testsupport::ServiceAccount& account : accounts) service.AddAccount(account);
        std::cout << service.BaseUrl() << ' ' << authority.CaFile() << std::endl;
        if (smtpCertificate) {
            const testsupport::TlsFiles smtp = authority.IssueServer({"127.0.0.1"});
            std::cout << smtp.certFile << ' ' << smtp.keyFile << std::endl;
        }
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        nlohmann::json out = nlohmann::json::array();
        for (const testsupport::RecordedRequest& r : service.Requests()) {
            nlohmann::json fields = nlohmann::json::array();
            for (const auto& [name, value] : r.fields) fields.push_back({name, value});
            out.push_back({{"method", r.method}, {"path", r.path}, {"fields", fields}});
        }
        std::ofstream file(requestsFile);
        file << out.dump(2) << '\n';
        if (!file) return 1;
        if (accountsFile.empty()) return 0;
        nlohmann::json stored = nlohmann::json::array();
        for (const testsupport::ServiceAccount& a : service.Accounts())
            stored.push_back({{"username", a.username}, {"email", a.email}, {"password", a.password}});
        std::ofstream accountsOut(accountsFile);
        accountsOut << stored.dump(2) << '\n';
        return accountsOut ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "test_web_service: " << e.what() << '\n';
        return 1;
    }
}
