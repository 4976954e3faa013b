#pragma once
// libcurl glue shared by the web client and the mail sender. Private to platform/net: nothing
// outside this folder includes it, so curl types stay out of every public header.
#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

namespace platform::detail {

/// curl_global_init, once per process, before the first handle is made.
void EnsureCurlInitialised();

struct CurlEasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlSlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlSlist = std::unique_ptr<curl_slist, CurlSlistDeleter>;
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

/// Appends to a header or recipient list; false when curl could not allocate.
bool AppendToList(CurlSlist& list, const std::string& entry);

/// Sets options one after another and keeps the first failure, so a long list of settings is
/// checked without an if after every line.
class CurlOptions {
public:
    explicit CurlOptions(CURL* easy) : easy_(easy) {}
    template <class T>
    CurlOptions& Set(CURLoption option, T value) {
        if (result_ == CURLE_OK) result_ = curl_easy_setopt(easy_, option, value);
        return *this;
    }
    CURLcode Result() const { return result_; }

private:
    CURL* easy_ = nullptr;
    CURLcode result_ = CURLE_OK;
};

/// Milliseconds for CURLOPT_TIMEOUT_MS: at least 1, at most one day.
long TimeoutMilliseconds(float seconds);

/// The error text of a finished curl call: curl's detailed message when it wrote one, else the
/// generic text of the code.
std::string CurlErrorText(CURLcode code, const char* errorBuffer);

}  // namespace platform::detail
