#pragma once
// Mail: one plain-text message to one recipient over SMTP.
//
// Design decisions:
// - STARTTLS is required: a server that does not offer it, or whose certificate or host name does
//   not verify, is left before anything else is said, so it never sees the credentials or the
//   message. There is no fall-back to plain text.
// - Host, port, sender, user name and CA file are settings. The password is not a setting: the
//   settings name the environment variable that holds it, and it is read at the moment of
//   sending. It is never logged, shown, stored or put in an error text.
// - Addresses are checked before anything is sent: one address, no CR, LF, comma, angle bracket,
//   control character or blank, so a recipient cannot add recipients or headers.
// - SendMail blocks until the server accepted the message or the time-out ran out; the caller
//   gets a result, never an exception for a mail that could not be sent.
#include <string>
#include <string_view>

namespace platform {

/// Mail account settings; the settings loader fills them (keys "mail.host", "mail.port",
/// "mail.sender", "mail.user", "mail.passwordEnv", "mail.caFile", "mail.timeoutSeconds").
struct MailSettings {
    std::string host;              ///< SMTP server host name or IP address
    int port = 587;                ///< submission port; the connection is upgraded with STARTTLS
    std::string sender;            ///< envelope and "From" address
    std::string user;              ///< log-in name; empty: send without logging in
    std::string passwordEnv;       ///< name of the environment variable that holds the password
    std::string caFile;            ///< PEM bundle to trust instead of the system store
    float timeoutSeconds = 30.0f;  ///< whole-send time-out
};

struct MailMessage {
    std::string to;       ///< one recipient address
    std::string subject;  ///< one line
    std::string body;     ///< plain text, UTF-8; line ends are sent as CRLF
};

/// Why a mail was not sent.
enum class MailFailure {
    None,      ///< it was sent
    Refused,   ///< the settings or the message were refused before connecting
    TimedOut,  ///< the whole-send time-out ran out
    NotSent,   ///< the server or the connection failed otherwise
};

struct MailResult {
    bool sent = false;
    std::string error;  ///< why it was not sent; empty when sent
    MailFailure failure = MailFailure::None;
};

/// True for one plain address: not empty, no CR, LF, comma, angle bracket, blank or other
/// control character, exactly one "@" with text on both sides.
bool IsSingleMailAddress(std::string_view address);

/// Sends the message and blocks until it is accepted or has failed.
[[nodiscard]] MailResult SendMail(const MailSettings& settings, const MailMessage& message);

}  // namespace platform
