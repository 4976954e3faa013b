/*
 * Runs https calls as easy handles on one shared libcurl multi handle. A request builds a
 * WebTransfer, registers it with the client and then only reads its fields; nothing moves until
 * Poll drives the multi handle. During Poll, curl's callbacks fill the reply and raise flags, and
 * ended transfers are taken off the client's list and given their final outcome. The request and
 * the client's list share ownership of a pending transfer, so either may let go first. There is no
 * locking, so requests and the client belong on one thread.
 */
#include "platform/net/Web.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/net/Curl.h"

namespace platform {

namespace detail {

// The state of one call. The request owns it; while the call is pending the client shares it
// so the easy handle stays alive while it sits on the multi handle.
struct WebTransfer {
    // Curl keeps plain pointers to the header list and the error buffer instead of copying them,
    // so both live beside the handle and must last as long as the call runs.
    CurlEasy easy;
    CurlSlist headers;
    std::string reply;
    long status = 0;
    std::string error;
    WebFailure failure = WebFailure::None;
    bool done = false;
    // A callback can only tell curl to stop, which yields a general write error. These flags keep
    // the real reason for Complete.
    bool tooLarge = false;
    bool headersTooLarge = false;
    bool writeFailed = false;
    bool paused = false;  // the per-poll budget ran out while a piece of the reply waited
    std::size_t maxReplyBytes = 0;
    std::size_t maxHeaderBytes = 0;
    std::size_t headerBytes = 0;
    // Points into the client's Impl. It is followed only from WriteReply, which needs the handle
    // on the multi handle, and ~Impl takes every handle off before the budget goes away.
    std::size_t* pollBudget = nullptr;  // the client's bytes left for this poll
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    // Weak because the client's list already holds the transfer: a shared pointer back would form
    // a cycle and neither would be freed.
    std::weak_ptr<WebClient::Impl> client;

    // Leaves reply and status alone, so a body received before the end stays readable. It does not
    // test done itself; Cancel does that before calling it, so an earlier outcome is not
    // overwritten.
    void Finish(WebFailure why, std::string text) {
        done = true;
        failure = why;
        error = std::move(text);
    }
};

}  // namespace detail

using detail::WebTransfer;

// A transfer is in active exactly while its easy handle is on multi; Start, Remove and the
// destructor keep the two in step.
struct WebClient::Impl {
    detail::CurlMulti multi;
    std::vector<std::shared_ptr<WebTransfer>> active;
    WebSettings settings;
    // Shared by all calls and refilled by Poll, so one large reply and several small ones draw on
    // the same allowance.
    std::size_t pollBudget = 0;

    Impl() {
        detail::EnsureCurlInitialised();
        multi.reset(curl_multi_init());
        if (!multi) throw std::runtime_error("libcurl could not create the web client");
    }
    // Requests may outlive the client. Marking each transfer done here lets their waiting code
    // stop, and makes a later Cancel return early. Remove is not used because it would erase from
    // active during the loop.
    ~Impl() {
        for (const auto& transfer : active) {
            curl_multi_remove_handle(multi.get(), transfer->easy.get());
            transfer->Finish(WebFailure::Cancelled, "the web client shut down");
        }
    }

    // Pass a pointer held outside active: erasing shifts the elements, so a reference into the
    // list would then name another transfer or none. The caller's copy also keeps a detached
    // transfer alive until its outcome is written.
    void Remove(const std::shared_ptr<WebTransfer>& transfer) {
        curl_multi_remove_handle(multi.get(), transfer->easy.get());
        active.erase(std::remove(active.begin(), active.end(), transfer), active.end());
    }
};

namespace {

// Explicit ASCII ranges instead of isalnum, whose answer depends on the locale.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Only https reaches the network. Curl's own parser decides what the address means, so the check
// and the transfer cannot disagree about the scheme.
bool CheckHttpsAddress(std::string_view url, std::string& why) {
    const std::string text(url);
    // c_str() ends at the first NUL for curl, so without this test only the front part of the
    // address would be checked and used.
    if (text.find('\0') != std::string::npos) {
        why = "not a web address: it contains a NUL byte";
        return false;
    }
    detail::CurlUrl parsed(curl_url());
    if (!parsed) {
        why = "out of memory while reading the address";
        return false;
    }
    // With flags 0 curl does not guess a missing scheme: "example.com/x" is refused here, not
    // completed to some default.
    const CURLUcode setResult = curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0);
    if (setResult != CURLUE_OK) {
        why = "not a web address (" + std::string(curl_url_strerror(setResult)) + "): " + text;
        return false;
    }
    char* scheme = nullptr;
    const CURLUcode getResult = curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
    // Copied before curl_free releases curl's string. A failed lookup gives an empty text, which
    // the https comparison then refuses.
    const std::string schemeText = (getResult == CURLUE_OK && scheme != nullptr) ? scheme : "";
    curl_free(scheme);
    if (schemeText != "https") {
        why = "refused: only https addresses are allowed for web calls: " + text;
        return false;
    }
    return true;
}

// Complete calls this only for a failed code that its own flags did not explain. An unreadable CA
// file counts as Certificate although the cause is a local setting. A write error falls to Other.
WebFailure Classify(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return WebFailure::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return WebFailure::Connect;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return WebFailure::Certificate;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return WebFailure::Address;
        default:
            return WebFailure::Other;
    }
}

// Curl calls this with each piece of the body. Returning the full byte count accepts the piece,
// the pause value defers it, and another count ends the transfer.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    const size_t bytes = size * count;
    // Tested before the budget, so an oversized reply ends now instead of pausing first. A reply
    // of exactly maxReplyBytes is accepted.
    if (transfer->reply.size() + bytes > transfer->maxReplyBytes) {
        transfer->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    // With the default 262144 byte budget, sixteen pieces of 16384 bytes bring it to 0 and a
    // seventeenth pauses. A piece is never split, which is why Configure demands a budget that
    // holds the largest one.
    if (bytes > *transfer->pollBudget) {
        // Curl keeps this piece and hands it over again once the transfer is resumed.
        transfer->paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    *transfer->pollBudget -= bytes;
    try {
        transfer->reply.append(data, bytes);
    } catch (const std::bad_alloc&) {
        // No exception may cross back into curl's C code; the call ends as a failure instead.
        transfer->writeFailed = true;
        return 0;
    }
    return bytes;
}

// Stores nothing and only adds up lengths over the whole call. With the default limit, 65536 bytes
// pass and 65537 end the transfer.
size_t CountHeader(char*, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    const size_t bytes = size * count;
    transfer->headerBytes += bytes;
    if (transfer->headerBytes > transfer->maxHeaderBytes) {
        transfer->headersTooLarge = true;
        return 0;
    }
    return bytes;
}

// Reads the outcome of an ended transfer into its fields. The handle is off the multi handle.
void Complete(WebTransfer& transfer, CURLcode code) {
    // Read for failed transfers too, so a call that broke off after the status line still reports
    // its status; without a reply it stays 0.
    long status = 0;
    if (curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        transfer.status = status;
    }
    // The flags come before the curl code: a stop from a callback also makes code a failure, and
    // Classify would turn it into Other. The file size code covers a declared length over the
    // limit, where WriteReply never ran.
    if (transfer.headersTooLarge) {
        transfer.Finish(WebFailure::TooLarge, "the reply headers are longer than " +
                                                  std::to_string(transfer.maxHeaderBytes) + " bytes");
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        transfer.Finish(WebFailure::TooLarge,
                        "the reply is larger than " + std::to_string(transfer.maxReplyBytes) + " bytes");
    } else if (transfer.writeFailed) {
        transfer.Finish(WebFailure::Other, "out of memory while reading the reply");
    } else if (code != CURLE_OK) {
        // The status is judged only after a complete transfer. Redirects are not followed, so a
        // 302 ends as None with status 302, while 404 becomes HttpStatus.
        transfer.Finish(Classify(code), detail::CurlErrorText(code, transfer.errorBuffer.data()));
    } else if (transfer.status >= 400) {
        transfer.Finish(WebFailure::HttpStatus, "HTTP status " + std::to_string(transfer.status));
    } else {
        transfer.Finish(WebFailure::None, {});
    }
}

// Text returns a reference, so an empty request needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

// A GET when `body` is null, else a POST of that body.
std::shared_ptr<WebTransfer> WebRequest::Start(std::string_view url, const std::string* body) {
    WebClient& client = WebClient::Instance();
    const std::shared_ptr<WebClient::Impl>& impl = client.impl_;
    auto transfer = std::make_shared<WebTransfer>();
    transfer->client = impl;
    // Limits are copied per transfer, so a later Configure does not change calls under way.
    transfer->maxReplyBytes = impl->settings.maxReplyBytes;
    transfer->maxHeaderBytes = impl->settings.maxHeaderBytes;
    transfer->pollBudget = &impl->pollBudget;

    std::string why;
    if (!CheckHttpsAddress(url, why)) {
        transfer->Finish(WebFailure::Address, why);
        return transfer;
    }
    transfer->easy.reset(curl_easy_init());
    if (!transfer->easy || !detail::AppendToList(transfer->headers, "Expect:")) {
        transfer->Finish(WebFailure::Other, "libcurl could not create a transfer");
        return transfer;
    }

    const std::string address(url);
    const WebSettings& settings = impl->settings;
    detail::CurlOptions options(transfer->easy.get());
    // Curl copies the address, so the local string may go. It does not copy the callback targets:
    // they are raw pointers to the transfer, kept valid by the list's share even after Detach.
    options.Set(CURLOPT_URL, address.c_str())
        .Set(CURLOPT_PROTOCOLS_STR, "https")
        .Set(CURLOPT_REDIR_PROTOCOLS_STR, "https")
        .Set(CURLOPT_FOLLOWLOCATION, 0L)
        .Set(CURLOPT_SSL_VERIFYPEER, 1L)
        .Set(CURLOPT_SSL_VERIFYHOST, 2L)
        .Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2))
        .Set(CURLOPT_TIMEOUT_MS, detail::TimeoutMilliseconds(settings.timeoutSeconds))
        .Set(CURLOPT_NOSIGNAL, 1L)
        .Set(CURLOPT_ERRORBUFFER, transfer->errorBuffer.data())
        .Set(CURLOPT_WRITEFUNCTION, &WriteReply)
        .Set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()))
        .Set(CURLOPT_HEADERFUNCTION, &CountHeader)
        .Set(CURLOPT_HEADERDATA, static_cast<void*>(transfer.get()))
        // A reply that declares a longer body is refused before any of it is read.
        .Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxReplyBytes))
        // Curl would add "Expect: 100-continue" to larger bodies; the service expects none.
        .Set(CURLOPT_HTTPHEADER, transfer->headers.get());
    if (!settings.caFile.empty()) options.Set(CURLOPT_CAINFO, settings.caFile.c_str());
    if (body != nullptr) {
        // Size first, then the copied body: an empty form is a POST with Content-Length 0.
        options.Set(CURLOPT_POST, 1L)
            .Set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()))
            .Set(CURLOPT_COPYPOSTFIELDS, body->c_str());
    } else {
        options.Set(CURLOPT_HTTPGET, 1L);
    }
    // Tested before the handle is added, so a refused setting ends the call with nothing sent.
    if (options.Result() != CURLE_OK) {
        transfer->Finish(WebFailure::Other,
                         std::string("libcurl refused a setting: ") + curl_easy_strerror(options.Result()));
        return transfer;
    }
    const CURLMcode added = curl_multi_add_handle(impl->multi.get(), transfer->easy.get());
    if (added != CURLM_OK) {
        transfer->Finish(WebFailure::Other,
                         std::string("libcurl could not start the call: ") + curl_multi_strerror(added));
        return transfer;
    }
    // Listed only after curl accepted the handle, since Remove and Poll rely on listed transfers
    // being on the multi handle. Network work begins with the next Poll.
    impl->active.push_back(transfer);
    return transfer;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // char may be signed; a byte such as 0xC3 would then be negative and index outside kHex
        // after the shift.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            // The high four bits come first: "&" is 0x26 and becomes %26.
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

WebForm& WebForm::AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebForm& WebForm::AddField(std::string name, int value) {
    return AddField(std::move(name), std::to_string(value));
}

// Fields a = "x&y" and b = 1 give "a=x%26y&b=1". Duplicate names are all kept.
std::string WebForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        // A non-empty body means a field came before: even an empty name and value leave an "=".
        if (!body.empty()) body.push_back('&');
        body += PercentEncode(name);
        body.push_back('=');
        body += PercentEncode(value);
    }
    return body;
}

std::string_view ToString(WebFailure failure) {
    switch (failure) {
        case WebFailure::None:
            return "none";
        case WebFailure::Address:
            return "address";
        case WebFailure::Connect:
            return "connect";
        case WebFailure::Certificate:
            return "certificate";
        case WebFailure::Timeout:
            return "timeout";
        case WebFailure::HttpStatus:
            return "http-status";
        case WebFailure::TooLarge:
            return "too-large";
        case WebFailure::Cancelled:
            return "cancelled";
        case WebFailure::Other:
            return "other";
    }
    // Reached only by a value that matches no enumerator.
    return "other";
}

// ---- WebRequest ----

WebRequest WebRequest::Post(std::string_view url, const WebForm& form) {
    // May be a local, because curl copies the body during Start.
    const std::string body = form.Encode();
    return WebRequest(Start(url, &body));
}

WebRequest WebRequest::Get(std::string_view url) {
    return WebRequest(Start(url, nullptr));
}

WebRequest::WebRequest() = default;
WebRequest::WebRequest(std::shared_ptr<detail::WebTransfer> transfer) : transfer_(std::move(transfer)) {}
// The source is left without a transfer, so its destructor cancels nothing and it reads as done.
WebRequest::WebRequest(WebRequest&& other) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    // Without this test, assigning a request to itself would cancel its own call. Cancel must come
    // before the move, because dropping the pointer alone leaves the call running on the client's
    // list.
    if (this != &other) {
        Cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

WebRequest::~WebRequest() {
    Cancel();
}

bool WebRequest::IsDone() const {
    // An empty request counts as done, so a routine waiting on it does not wait forever.
    return !transfer_ || transfer_->done;
}
const std::string& WebRequest::Text() const {
    return transfer_ ? transfer_->reply : kEmpty;
}
long WebRequest::Status() const {
    return transfer_ ? transfer_->status : 0;
}
const std::string& WebRequest::Error() const {
    static const std::string kNoRequest = "no request";
    return transfer_ ? transfer_->error : kNoRequest;
}
WebFailure WebRequest::Failure() const {
    // Cancelled rather than None, so HasTransportError is true for an empty request and it cannot
    // pass for a success.
    return transfer_ ? transfer_->failure : WebFailure::Cancelled;
}

void WebRequest::Cancel() {
    // An ended call keeps its outcome, and the destructor can call this freely.
    if (!transfer_ || transfer_->done) return;
    // Taken off the multi handle before it is marked done, so no callback can change the reply
    // afterwards. transfer_ still holds a share once Remove has dropped the list's.
    if (const std::shared_ptr<WebClient::Impl> impl = transfer_->client.lock()) impl->Remove(transfer_);
    transfer_->Finish(WebFailure::Cancelled, "cancelled");
}

void WebRequest::Detach() {
    // A pending transfer stays on the client's list until it ends; only our share goes.
    transfer_.reset();
}

// ---- WebClient ----

WebClient& WebClient::Instance() {
    static WebClient client;
    return client;
}

WebClient::WebClient() : impl_(std::make_shared<Impl>()) {}
WebClient::~WebClient() = default;

void WebClient::Configure(const WebSettings& settings) {
    // Written as a negated comparison so that NaN is refused too; isfinite adds infinity.
    if (!(settings.timeoutSeconds > 0.0f) || !std::isfinite(settings.timeoutSeconds)) {
        throw std::invalid_argument("web.timeoutSeconds must be a positive number of seconds");
    }
    if (settings.maxReplyBytes == 0) throw std::invalid_argument("the web reply size limit must be above 0");
    if (settings.maxHeaderBytes == 0)
        throw std::invalid_argument("the web header size limit must be above 0");
    if (settings.maxBytesPerPoll < WebSettings::kMinBytesPerPoll) {
        throw std::invalid_argument("the web per-poll budget must be at least " +
                                    std::to_string(WebSettings::kMinBytesPerPoll) + " bytes");
    }
    // Assigned only after every check passed, so a throw leaves the former settings whole.
    impl_->settings = settings;
}

const WebSettings& WebClient::Settings() const {
    return impl_->settings;
}

std::size_t WebClient::PendingCount() const {
    // Detached calls count until they end; calls refused in Start never do.
    return impl_->active.size();
}

// The order is refill the budget, resume paused calls, let curl work, then collect the ended ones.
// Every call that ends here leaves the list before its outcome is written.
void WebClient::Poll() {
    Impl& impl = *impl_;
    if (impl.active.empty()) return;
    // Set before resuming: a resumed transfer may hand over its waiting piece at once.
    impl.pollBudget = impl.settings.maxBytesPerPoll;
    const auto waiting = impl.active;
    for (const auto& transfer : waiting) {
        if (!transfer->paused) continue;
        // Cleared before resuming, because curl may call WriteReply inside curl_easy_pause and
        // pause again. Clearing it afterwards would lose that mark and the call would not be
        // resumed.
        transfer->paused = false;
        curl_easy_pause(transfer->easy.get(), CURLPAUSE_CONT);
    }
    int running = 0;
    const CURLMcode performed = curl_multi_perform(impl.multi.get(), &running);
    if (performed != CURLM_OK) {
        // The multi handle itself failed: no pending call can go on, so each ends with the reason.
        const std::string why = std::string("web client failure: ") + curl_multi_strerror(performed);
        // A copy, since Remove erases from active while the loop runs.
        const auto failed = impl.active;
        for (const auto& transfer : failed) {
            impl.Remove(transfer);
            transfer->Finish(WebFailure::Other, why);
        }
        return;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl.multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with curl_multi_remove_handle: copy what is needed first.
        CURL* const easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto found = std::find_if(impl.active.begin(), impl.active.end(), [easy](const auto& transfer) {
            return transfer->easy.get() == easy;
        });
        if (found == impl.active.end()) continue;
        // Copied out of the list because Remove erases that element, and for a detached call this
        // is then the only share left for Complete.
        const std::shared_ptr<WebTransfer> transfer = *found;
        impl.Remove(transfer);
        Complete(*transfer, result);
    }
}

void WebClient::PollWaiting(std::chrono::milliseconds most) {
    if (impl_->active.empty()) return;
    // A new call has no socket to wait on until curl has worked on it once, so this first step
    // comes before the wait. Each of the two polls has its own byte budget.
    Poll();
    if (impl_->active.empty()) return;
    // Keeps the count within int and the wait finite: -5 becomes 0, and five minutes, 300000,
    // becomes 60000.
    const int waitMs = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(most.count(), 0, 60'000));
    curl_multi_poll(impl_->multi.get(), nullptr, 0, waitMs, nullptr);
    Poll();
}

}  // namespace platform
