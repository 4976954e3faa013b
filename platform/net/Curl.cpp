#include "platform/net/Curl.h"

#include <cmath>
#include <stdexcept>

namespace platform::detail {

void EnsureCurlInitialised() {
    // A function-local static runs the initialisation exactly once; a failure here means the
    // TLS library itself is unusable, which no call could recover from.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl could not start: ") + curl_easy_strerror(result));
    }
}

bool AppendToList(CurlSlist& list, const std::string& entry) {
    curl_slist* grown = curl_slist_append(list.get(), entry.c_str());
    if (grown == nullptr) return false;
    // curl_slist_append returns the head: a new node for an empty list, else the same head.
    if (!list) list.reset(grown);
    return true;
}

long TimeoutMilliseconds(float seconds) {
    constexpr double kMaxMilliseconds = 24.0 * 3600.0 * 1000.0;
    double milliseconds = std::ceil(static_cast<double>(seconds) * 1000.0);
    if (!(milliseconds >= 1.0)) milliseconds = 1.0;
    if (milliseconds > kMaxMilliseconds) milliseconds = kMaxMilliseconds;
    return static_cast<long>(milliseconds);
}

std::string CurlErrorText(CURLcode code, const char* errorBuffer) {
    if (errorBuffer != nullptr && errorBuffer[0] != '\0') return errorBuffer;
    return curl_easy_strerror(code);
}

}  // namespace platform::detail
