#pragma once
// The account web service: its endpoint table, its base address and the web form call.
//
// - The table below is the one place that knows the eleven paths, the fields each sends (in the
//   order sent) and whether it is a form POST or the one plain GET. Callers pass values only.
// - Each endpoint address is the base address followed by the path. The base address is the
//   setting "web.baseUrl": an https scheme and host (and port), nothing else; anything else is
//   refused with InvalidBaseAddress when it is set. Components keep the address they were built
//   with (`loadUserURL`, `createUserURL`, `ChangepwURL`, `forgotURL`, `addHighScoreURL`).
// - A call is a platform::WebRequest: the calling routine keeps it in a local and awaits it
//   (`co_await www`). When the routine ends early, because its object was deactivated or
//   destroyed, the request dies with it and its reply is never read.
// - Account calls read their reply with ReadAccountReply: only a call that ended without a
//   transport error (no connection failure, no HTTP error status, no time-out) has a reply; a
//   failed call changes nothing on the device. List calls test HasTransportError() before they
//   read Text(). The high-score posts read nothing: `SendWebFormCall(...).Detach()` sends the post
//   to its end even when the match scene is gone by then.
#include <array>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/net/Web.h"

enum class WebCallMethod { Post, Get };

/// How the caller reads the reply.
enum class WebCallKind {
    Account,    ///< empty reply or a message; a transport error means the call failed
    List,       ///< ranking list text; a transport error is logged and the list kept
    ScorePost,  ///< not read
};

struct WebEndpoint {
    std::string_view path;
    std::span<const std::string_view> fields;  ///< in the order they are sent
    WebCallMethod method;
    WebCallKind kind;
};

namespace WebService {

inline constexpr std::array<std::string_view, 2> kLogginFields = {"usernamePost", "passwordPost"};
inline constexpr std::array<std::string_view, 2> kLogginXboxFields = {"usernamePost", "emailPost"};
inline constexpr std::array<std::string_view, 3> kInsertUserFields = {"usernamePost", "emailPost",
                                                                      "passwordPost"};
inline constexpr std::array<std::string_view, 3> kChangeFields = {"usernamePost", "oldPassPost",
                                                                  "passwordPost"};
inline constexpr std::array<std::string_view, 2> kForgotFields = {"emailPost", "passwordPost"};
inline constexpr std::array<std::string_view, 1> kArenaFields = {"arena"};
inline constexpr std::array<std::string_view, 4> kAddHighScoreFields = {"usernamePost", "roundsPost",
                                                                        "secondsPost", "arenaPost"};

inline constexpr WebEndpoint Loggin{"/PHP/Loggin.php", kLogginFields, WebCallMethod::Post,
                                    WebCallKind::Account};
inline constexpr WebEndpoint LogginXbox{"/PHP/LogginXbox.php", kLogginXboxFields, WebCallMethod::Post,
                                        WebCallKind::Account};
inline constexpr WebEndpoint InsertUser{"/PHP/InsertUser.php", kInsertUserFields, WebCallMethod::Post,
                                        WebCallKind::Account};
inline constexpr WebEndpoint Change{"/PHP/Change.php", kChangeFields, WebCallMethod::Post,
                                    WebCallKind::Account};
inline constexpr WebEndpoint Forgot{"/PHP/Forgot.php", kForgotFields, WebCallMethod::Post,
                                    WebCallKind::Account};
inline constexpr WebEndpoint HighScores{"/PHP/HighScores.php", {}, WebCallMethod::Post, WebCallKind::List};
inline constexpr WebEndpoint HighScoresArena{"/PHP/HighScoresArena.php", kArenaFields, WebCallMethod::Post,
                                             WebCallKind::List};
inline constexpr WebEndpoint HighScores_mp{
    "/PHP/HighScores_mp.php", {}, WebCallMethod::Get, WebCallKind::List};
inline constexpr WebEndpoint HighScoresArena_mp{"/PHP/HighScoresArena_mp.php", kArenaFields,
                                                WebCallMethod::Post, WebCallKind::List};
inline constexpr WebEndpoint AddHighScore{"/PHP/AddHighScore.php", kAddHighScoreFields, WebCallMethod::Post,
                                          WebCallKind::ScorePost};
inline constexpr WebEndpoint AddHighScore_mp{"/PHP/AddHighScore_mp.php", kAddHighScoreFields,
                                             WebCallMethod::Post, WebCallKind::ScorePost};

/// The whole table, in its order.
inline constexpr std::array<const WebEndpoint*, 11> kEndpoints = {
    &Loggin,          &LogginXbox,    &InsertUser,         &Change,       &Forgot,         &HighScores,
    &HighScoresArena, &HighScores_mp, &HighScoresArena_mp, &AddHighScore, &AddHighScore_mp};

/// A base address that is not "https://host" or "https://host:port" (one trailing "/" allowed).
class InvalidBaseAddress : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// Sets the base address (the setting "web.baseUrl"); an empty text clears it. Throws
/// InvalidBaseAddress, keeping the previous one, when it is not an https scheme and host.
void SetBaseUrl(std::string_view baseUrl);
/// The base address without a trailing "/"; empty until set, and then every call fails at once
/// with an address error (nothing is sent).
const std::string& BaseUrl();
/// True for "https://host" or "https://host:port", with at most one trailing "/".
bool IsValidBaseUrl(std::string_view baseUrl);
/// The endpoint's address: the base address followed by the path.
std::string Address(const WebEndpoint& endpoint);

}  // namespace WebService

/// One form field value: text, or an integer sent as its decimal text.
class WebFieldValue {
public:
    WebFieldValue(std::string text) : text_(std::move(text)) {}
    WebFieldValue(const char* text) : text_(text != nullptr ? text : "") {}
    WebFieldValue(std::string_view text) : text_(text) {}
    WebFieldValue(int number) : text_(std::to_string(number)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

/// Sends the web form call: the values go with the endpoint's fields, in the table's order, as a
/// form POST (no fields: an empty body) or a plain GET. Throws std::invalid_argument when the
/// number of values is not the number of fields.
platform::WebRequest SendWebFormCall(const WebEndpoint& endpoint, std::string_view address,
                                     std::initializer_list<WebFieldValue> values);
/// The same, to WebService::Address(endpoint).
platform::WebRequest SendWebFormCall(const WebEndpoint& endpoint,
                                     std::initializer_list<WebFieldValue> values);

enum class AccountReplyKind {
    Failed,   ///< transport error (or not ended): nothing on the device changes
    Empty,    ///< the empty reply of a call without transport error
    Message,  ///< any other reply text
};

struct AccountReply {
    AccountReplyKind kind = AccountReplyKind::Failed;
    std::string text;   ///< the reply text (Message), empty otherwise
    std::string error;  ///< the transport error text (Failed)
};

/// Reads an account call ("/PHP/Loggin.php", "/PHP/LogginXbox.php", "/PHP/InsertUser.php",
/// "/PHP/Change.php", "/PHP/Forgot.php") by the account-call rule.
AccountReply ReadAccountReply(const platform::WebRequest& request);
