/*
 * Holds one base address for the whole process, joins it with endpoint paths, and turns a table
 * entry plus a list of values into a platform::WebRequest. SetBaseUrl is the gate: non-empty text
 * reaches the stored string only after IsValidBaseUrl accepts it, and Address reads it back
 * through BaseUrl. The shorter SendWebFormCall gets its address that way and hands over to the
 * longer one, which pairs values with field names by position. ReadAccountReply works at the other
 * end, sorting a request into failed, empty or message.
 */
#include "accounts/Login/WebService.h"

#include <algorithm>

namespace WebService {

namespace {

// The string is built on the first call, so it is ready even for code that runs during static
// initialisation.
std::string& StoredBaseUrl() {
    static std::string baseUrl;
    return baseUrl;
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsPort(std::string_view digits) {
    // At most five digits keeps std::stoi in range: "99999" converts and then fails the upper
    // bound. The digit test must also come first, because std::stoi throws on letters and accepts
    // a sign.
    if (digits.empty() || digits.size() > 5) return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int port = std::stoi(std::string(digits));
    return port >= 1 && port <= 65535;
}

}  // namespace

bool IsValidBaseUrl(std::string_view baseUrl) {
    constexpr std::string_view kScheme = "https://";
    if (baseUrl.substr(0, kScheme.size()) != kScheme) return false;
    std::string_view authority = baseUrl.substr(kScheme.size());
    if (!authority.empty() && authority.back() == '/') authority.remove_suffix(1);
    if (authority.empty()) return false;

    std::string_view host = authority;
    std::string_view port;
    if (authority.front() == '[') {
        // An IPv6 literal: "[...]" then an optional ":port".
        const std::size_t close = authority.find(']');
        // "[]" has its bracket at 1 and is refused as empty. For "[::1]:8443" the bracket is at 4,
        // the host is the 3 characters "::1" and the rest is ":8443".
        if (close == std::string_view::npos || close < 2) return false;
        host = authority.substr(1, close - 1);
        if (!std::all_of(host.begin(), host.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':';
            })) {
            return false;
        }
        const std::string_view rest = authority.substr(close + 1);
        if (rest.empty()) return true;
        return rest.front() == ':' && IsPort(rest.substr(1));
    }
    // The split is at the first colon, so "host:80:90" yields the port "80:90" and fails, and so
    // does "host:" with its empty port.
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (!IsPort(port)) return false;
    }
    return !host.empty() && host.front() != '.' && host.front() != '-' &&
           std::all_of(host.begin(), host.end(), IsHostCharacter);
}

void SetBaseUrl(std::string_view baseUrl) {
    if (baseUrl.empty()) {
        StoredBaseUrl().clear();
        return;
    }
    // The check runs before the stored string is touched, which is what keeps the previous address
    // after a throw.
    if (!IsValidBaseUrl(baseUrl)) {
        throw InvalidBaseAddress(
            "web.baseUrl must be an https address such as https://host or https://host:port, not \"" +
            std::string(baseUrl) + "\"");
    }
    std::string stored(baseUrl);
    // The endpoint paths begin with "/", so a slash kept here would give a double one in every
    // address.
    if (stored.back() == '/') stored.pop_back();
    StoredBaseUrl() = std::move(stored);
}

const std::string& BaseUrl() {
    return StoredBaseUrl();
}

std::string Address(const WebEndpoint& endpoint) {
    return BaseUrl() + std::string(endpoint.path);
}

}  // namespace WebService

platform::WebRequest SendWebFormCall(const WebEndpoint& endpoint, std::string_view address,
                                     std::initializer_list<WebFieldValue> values) {
    // The loop below moves through the values once per field with no end test of its own, so the
    // counts must match before it starts.
    if (values.size() != endpoint.fields.size()) {
        throw std::invalid_argument(std::string(endpoint.path) + " takes " +
                                    std::to_string(endpoint.fields.size()) + " field values, not " +
                                    std::to_string(values.size()));
    }
    if (endpoint.method == WebCallMethod::Get) return platform::WebRequest::Get(address);
    platform::WebForm form;
    auto value = values.begin();
    for (const std::string_view field : endpoint.fields) {
        form.AddField(std::string(field), value->Text());
        ++value;
    }
    return platform::WebRequest::Post(address, form);
}

platform::WebRequest SendWebFormCall(const WebEndpoint& endpoint,
                                     std::initializer_list<WebFieldValue> values) {
    return SendWebFormCall(endpoint, WebService::Address(endpoint), values);
}

AccountReply ReadAccountReply(const platform::WebRequest& request) {
    // The order matters: an error that arrives with no text must be reported as Failed, not taken
    // for an Empty reply.
    if (!request.IsDone()) return {AccountReplyKind::Failed, {}, "the call has not ended"};
    if (request.HasTransportError()) return {AccountReplyKind::Failed, {}, request.Error()};
    if (request.Text().empty()) return {AccountReplyKind::Empty, {}, {}};
    return {AccountReplyKind::Message, request.Text(), {}};
}
