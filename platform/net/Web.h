#pragma once
// Web form calls: form posts and plain GETs to an HTTPS service, awaited by routines.
//
// Design decisions:
// - No threads of our own. Every request is a transfer on one libcurl multi handle that the main
//   loop advances once per frame with WebClient::Instance().Poll(); Poll never blocks.
// - A WebRequest is awaitable: it has `bool IsDone() const`, which a routine tests once per frame.
//   Once done, Text(), Status(), Error() and Failure() are fixed and never change again.
// - The request object owns its transfer. Destroying (or moving over) a pending request cancels
//   it, so a routine that ends while its call is under way drops the reply: nobody reads it.
//   A call whose reply nobody reads and that must reach the server anyway is Detach()ed.
// - HTTPS only: an address with another scheme (or one that does not parse) is not sent; the
//   request is done at once with WebFailure::Address. Redirects are not followed.
// - The server certificate and its host name are always verified, against the system store or
//   against WebSettings::caFile when one is set (tests use a CA made at test time).
// - Every call has a finite time-out (WebSettings::timeoutSeconds, 30 s by default); a stalled call
//   ends as WebFailure::Timeout. Replies larger than WebSettings::maxReplyBytes end the call too
//   (at once when the reply declares its length), and so do reply headers longer than
//   WebSettings::maxHeaderBytes.
// - No frame waits on the network: one Poll takes at most WebSettings::maxBytesPerPoll bytes of
//   reply bodies, across all calls; a call with more to read pauses until the next frame.
// - An HTTP status of 400 or more counts as a transport error (WebFailure::HttpStatus); the body
//   the server sent with it is still readable with Text().
// - Form bodies are application/x-www-form-urlencoded, fields in the order added, every name and
//   value percent-encoded (only A-Z a-z 0-9 - . _ ~ stay as they are), so an "&" or "=" inside a
//   value cannot add or override a field. An empty form sends an empty body.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Settings of the web client; the settings loader fills them (keys "web.timeoutSeconds",
/// "web.caFile").
struct WebSettings {
    float timeoutSeconds = 30.0f;                 ///< whole-call time-out, seconds; must be > 0
    std::string caFile;                           ///< PEM bundle to trust instead of the system store
    std::size_t maxReplyBytes = 4 * 1024 * 1024;  ///< a longer reply ends the call as TooLarge
    std::size_t maxHeaderBytes = 64 * 1024;       ///< longer reply headers end the call as TooLarge
    /// Reply body bytes one Poll takes, all calls together; at least kMinBytesPerPoll.
    std::size_t maxBytesPerPoll = 256 * 1024;

    /// The largest piece of a reply the transport hands over at once: a poll must take one.
    static constexpr std::size_t kMinBytesPerPoll = 16 * 1024;
};

/// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ (a space becomes %20).
std::string PercentEncode(std::string_view text);

/// Text fields of a form post, in the order they are added.
class WebForm {
public:
    WebForm& AddField(std::string name, std::string value);
    /// An integer field is sent as its decimal text.
    WebForm& AddField(std::string name, int value);

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }
    /// The request body: name=value pairs joined by "&", each side percent-encoded.
    std::string Encode() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

/// Why a request did not end with a usable reply. None: the reply arrived with a status below 400.
enum class WebFailure {
    None,
    Address,      ///< not an https address, or not an address at all; nothing was sent
    Connect,      ///< host not found, connection refused or reset
    Certificate,  ///< TLS handshake or certificate / host name verification failed
    Timeout,      ///< the call took longer than the time-out
    HttpStatus,   ///< the server answered with status 400 or more
    TooLarge,     ///< the reply exceeded the size limit
    Cancelled,    ///< cancelled before it ended
    Other,        ///< any other transport fault
};

/// Short stable name of a failure kind, for log lines ("none", "timeout", ...).
std::string_view ToString(WebFailure failure);

namespace detail {
struct WebTransfer;
}

/// One web call. Movable, not copyable. Default-constructed: done, failure Cancelled.
class WebRequest {
public:
    /// POST the form (an empty form: a POST with an empty body) to the https address.
    static WebRequest Post(std::string_view url, const WebForm& form);
    /// Plain GET of the https address.
    static WebRequest Get(std::string_view url);

    WebRequest();
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    /// Cancels the call if it is still pending.
    ~WebRequest();

    /// True once the call ended: reply received, failed, or cancelled. Polled by routines.
    bool IsDone() const;
    /// The reply body as received (also the body of an error status); empty while pending.
    const std::string& Text() const;
    /// HTTP status of the reply; 0 when no reply arrived.
    long Status() const;
    /// Transport error text; empty when the call succeeded (or is pending).
    const std::string& Error() const;
    WebFailure Failure() const;
    /// Done and failed: no connection, time-out, certificate, HTTP error status, ...
    bool HasTransportError() const { return IsDone() && Failure() != WebFailure::None; }
    /// Cancels a pending call; it reads as done with WebFailure::Cancelled. No effect once done.
    void Cancel();
    /// Hands a pending call to the client: it goes on to its end (or its time-out) and its reply
    /// is dropped. For calls whose reply nobody reads, which must outlive their caller. Leaves
    /// this object empty (done, Cancelled).
    void Detach();

private:
    explicit WebRequest(std::shared_ptr<detail::WebTransfer> transfer);
    static std::shared_ptr<detail::WebTransfer> Start(std::string_view url, const std::string* body);
    std::shared_ptr<detail::WebTransfer> transfer_;
};

/// The process-wide web client that advances every pending request.
class WebClient {
public:
    static WebClient& Instance();

    /// Applies to requests started afterwards (the per-poll budget at once). Throws
    /// std::invalid_argument for a time-out that is not a positive finite number, a size limit of
    /// 0 or a per-poll budget below kMinBytesPerPoll.
    void Configure(const WebSettings& settings);
    const WebSettings& Settings() const;

    /// The per-frame step, called once per frame on the main loop: advances every pending
    /// request without blocking and finishes those that ended.
    void Poll();
    /// For tests and tools without a frame clock: waits up to `most` for network activity of a
    /// pending request, then polls. Returns at once when nothing is pending.
    void PollWaiting(std::chrono::milliseconds most);
    /// Number of requests still under way.
    std::size_t PendingCount() const;

    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    struct Impl;

private:
    WebClient();
    ~WebClient();
    std::shared_ptr<Impl> impl_;
    friend class WebRequest;
};

}  // namespace platform
