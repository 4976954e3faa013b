// test_web_service: the loopback web service stand-in for shell-driven end-to-end runs.
//
//   test_web_service --requests OUT.json
//
// Prints "BASE_URL CA_FILE" as its first line (the address to put in "web.baseUrl" and the test
// authority's certificate for "web.caFile"), serves until its standard input closes, then writes
// every request it received to OUT.json as [{"method", "path", "fields": [[name, value], ...]}]
// and exits. Everything stays on 127.0.0.1 and goes away with the process.
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/webservice/TestTls.h"
#include "tests/support/webservice/TestWebService.h"

int main(int argc, char** argv) {
    std::string requestsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--requests" && i + 1 < argc) {
            requestsFile = argv[++i];
        } else {
            std::cerr << "usage: test_web_service --requests OUT.json\n";
            return 2;
        }
    }
    if (requestsFile.empty()) {
        std::cerr << "usage: test_web_service --requests OUT.json\n";
        return 2;
    }
    try {
        testsupport::TestCertificateAuthority authority;
        testsupport::TestWebService service(authority);
        std::cout << service.BaseUrl() << ' ' << authority.CaFile() << std::endl;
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
        return file ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "test_web_service: " << e.what() << '\n';
        return 1;
    }
}
