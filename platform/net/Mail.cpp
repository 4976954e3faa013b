#include "platform/net/Mail.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/net/Curl.h"

namespace platform {

namespace {

// Accepts the characters of a DNS name or a bracketed IPv6 literal such as "[::1]". As '/', '@'
// and '%' are refused, and ':' is allowed only inside brackets, the host cannot alter the other
// parts of the URL that SendMail builds around it.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    if (host.front() == '[') {
        // An IPv6 literal in brackets.
        if (host.size() < 3 || host.back() != ']') return false;
        return std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
                   c == '.';
        });
    }
    if (host.front() == '-' || host.front() == '.') return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
               c == '.';
    });
}

// Turns each three bytes into four characters of six bits each and pads the last group with '='.
// "Ma" becomes "TWE=" and "M" becomes "TQ==".
std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The unsigned casts keep a byte from 0x80 up from being sign-extended over its
        // neighbours' bits.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // One or two bytes are left over here; a missing second byte counts as zero bits and its
    // character becomes '='.
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(two ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// A subject in plain ASCII goes as it is; anything else as an RFC 2047 encoded word.
std::string SubjectHeader(std::string_view subject) {
    const bool ascii = std::all_of(subject.begin(), subject.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(subject);
    // The encoded word declares UTF-8, so the subject must already be in that encoding: "é" (bytes
    // C3 A9) gives "=?UTF-8?B?w6k=?=".
    return "=?UTF-8?B?" + Base64(subject) + "?=";
}

// Builds the date from fixed English names, so the process locale cannot change it. An empty
// result means the time could not be converted, and SendMail then leaves the header out.
std::string DateHeader() {
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc) == nullptr) return {};
    std::array<char, 64> text{};
    // tm_year counts from 1900. The remainders keep both table indexes within bounds.
    std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday % 7],
                  utc.tm_mday, kMonths[utc.tm_mon % 12], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text.data();
}

// Every line end becomes CRLF, as SMTP requires; curl doubles a leading "." on a line itself.
std::string CrlfLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // The LF of a CRLF pair is skipped, or the pair would count as two line ends.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
    return out;
}

// The view does not own the message, so the string behind it must stay alive and unchanged until
// the transfer ends.
struct Upload {
    std::string_view data;
    std::size_t offset = 0;
};

// curl calls this repeatedly for the next piece. Once offset reaches the end it returns 0, which
// tells curl that the upload is complete.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t left = upload->data.size() - upload->offset;
    const std::size_t bytes = std::min(room, left);
    std::memcpy(buffer, upload->data.data() + upload->offset, bytes);
    upload->offset += bytes;
    return bytes;
}

// Overwrites the copy of the password before its memory is given back.
class SecretText {
public:
    // A null pointer becomes an empty text, which is the case when no user name is set.
    explicit SecretText(const char* text) : text_(text != nullptr ? text : "") {}
    ~SecretText() {
        // Writing through a volatile pointer stops the compiler from dropping writes to memory
        // that is about to be freed.
        volatile char* bytes = text_.data();
        for (std::size_t i = 0; i < text_.size(); ++i) bytes[i] = 0;
    }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

MailResult Failed(std::string why, MailFailure failure = MailFailure::Refused) {
    return MailResult{false, std::move(why), failure};
}

}  // namespace

bool IsSingleMailAddress(std::string_view address) {
    if (address.empty() || address.size() > 254) return false;
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        // Angle brackets are refused because SendMail wraps the address in its own pair. The comma
        // and semicolon would separate several recipients.
        if (c <= 0x20 || c == 0x7F || ch == ',' || ch == '<' || ch == '>' || ch == ';') return false;
    }
    const std::size_t at = address.find('@');
    // The "@" needs text on both sides, so "@b" and "a@" fail.
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
    return address.find('@', at + 1) == std::string_view::npos;
}

MailResult SendMail(const MailSettings& settings, const MailMessage& message) {
    // Every check runs before a connection is opened.
    if (!IsSingleMailAddress(message.to)) return Failed("the recipient is not one plain mail address");
    if (!IsSingleMailAddress(settings.sender)) return Failed("mail.sender is not one plain mail address");
    if (!IsHostName(settings.host)) return Failed("mail.host is not a host name");
    if (settings.port < 1 || settings.port > 65535) return Failed("mail.port is not a port number");
    if (message.subject.find_first_of("\r\n") != std::string::npos) {
        return Failed("the subject must be one line");
    }
    const char* password = nullptr;
    if (!settings.user.empty()) {
        if (settings.passwordEnv.empty()) return Failed("mail.passwordEnv is not set");
        password = std::getenv(settings.passwordEnv.c_str());
        if (password == nullptr || password[0] == '\0') {
            return Failed("the environment variable " + settings.passwordEnv +
                          " holding the mail password is not set");
        }
    }
    const SecretText secret(password);

    std::string text;
    const std::string date = DateHeader();
    if (!date.empty()) text += "Date: " + date + "\r\n";
    text += "From: <" + settings.sender + ">\r\n";
    text += "To: <" + message.to + ">\r\n";
    text += "Subject: " + SubjectHeader(message.subject) + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=utf-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    text += "\r\n";
    text += CrlfLines(message.body);
    Upload upload{text, 0};

    detail::EnsureCurlInitialised();
    detail::CurlEasy easy(curl_easy_init());
    detail::CurlSlist recipients;
    if (!easy || !detail::AppendToList(recipients, "<" + message.to + ">")) {
        return Failed("libcurl could not prepare the mail", MailFailure::NotSent);
    }
    const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
    const std::string from = "<" + settings.sender + ">";
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    detail::CurlOptions options(easy.get());
    options.Set(CURLOPT_URL, url.c_str())
        .Set(CURLOPT_PROTOCOLS_STR, "smtp")
        .Set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL))
        .Set(CURLOPT_SSL_VERIFYPEER, 1L)
        .Set(CURLOPT_SSL_VERIFYHOST, 2L)
        .Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2))
        .Set(CURLOPT_MAIL_FROM, from.c_str())
        .Set(CURLOPT_MAIL_RCPT, recipients.get())
        .Set(CURLOPT_UPLOAD, 1L)
        .Set(CURLOPT_READFUNCTION, &ReadUpload)
        .Set(CURLOPT_READDATA, static_cast<void*>(&upload))
        .Set(CURLOPT_TIMEOUT_MS, detail::TimeoutMilliseconds(settings.timeoutSeconds))
        .Set(CURLOPT_NOSIGNAL, 1L)
        .Set(CURLOPT_ERRORBUFFER, errorBuffer.data());
    if (!settings.caFile.empty()) options.Set(CURLOPT_CAINFO, settings.caFile.c_str());
    if (!settings.user.empty()) {
        options.Set(CURLOPT_USERNAME, settings.user.c_str()).Set(CURLOPT_PASSWORD, secret.Text().c_str());
    }
    if (options.Result() != CURLE_OK) {
        return Failed(std::string("libcurl refused a mail setting: ") + curl_easy_strerror(options.Result()));
    }
    const CURLcode result = curl_easy_perform(easy.get());
    if (result != CURLE_OK) {
        return Failed("the mail was not sent: " + detail::CurlErrorText(result, errorBuffer.data()),
                      result == CURLE_OPERATION_TIMEDOUT ? MailFailure::TimedOut : MailFailure::NotSent);
    }
    return MailResult{true, {}};
}

}  // namespace platform
