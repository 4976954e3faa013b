/*
 * Sends mail through a real SMTP client to servers on the loopback interface and checks both
 * sides: the result the caller gets and the events the server logged. ServerWith and SettingsFor
 * make a matching pair, with the same user and password and a certificate from the suite's own
 * authority, and each test then changes one part of it. Failures are told apart by kind: Refused
 * comes from checks made before connecting, NotSent from a conversation that was given up, and
 * TimedOut from a server that stays quiet. The password travels through an environment variable,
 * so the tests here share process-wide state.
 */
#include "platform/net/Mail.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "tests/support/webservice/LoopbackSockets.h"
#include "tests/support/webservice/TestSmtpServer.h"

namespace {

using platform::MailFailure;
using platform::MailMessage;
using platform::MailResult;
using platform::MailSettings;
using platform::SendMail;
using testsupport::TestCertificateAuthority;
using testsupport::TestSmtpServer;

// Settings carry this name, not the password; the sender looks the value up in the environment.
constexpr const char* kPasswordVariable = "CARCOMBAT_TEST_MAIL_PASSWORD";
constexpr const char* kPassword = "s3cret-for-tests";

class MailTest : public ::testing::Test {
protected:
    // One authority serves the whole suite; its file is what SettingsFor tells the client to
    // trust.
    static void SetUpTestSuite() { authority_ = std::make_unique<TestCertificateAuthority>(); }
    static void TearDownTestSuite() { authority_.reset(); }

    // Set again for every test, because one of them removes and then changes the variable.
    void SetUp() override { ASSERT_EQ(setenv(kPasswordVariable, kPassword, 1), 0); }
    void TearDown() override { unsetenv(kPasswordVariable); }

    // The certificate decides the kind of server: an empty TlsFiles gives one without STARTTLS.
    static TestSmtpServer::Options ServerWith(testsupport::TlsFiles certificate) {
        TestSmtpServer::Options options;
        options.certificate = std::move(certificate);
        options.user = "mailer";
        options.password = kPassword;
        return options;
    }
    static MailSettings SettingsFor(int port) {
        MailSettings settings;
        settings.host = "127.0.0.1";
        settings.port = port;
        settings.sender = "noreply@carcombat.test";
        settings.user = "mailer";
        settings.passwordEnv = kPasswordVariable;
        settings.caFile = authority_->CaFile();
        // Ample for a loopback exchange, so only the test that lowers it should ever meet the
        // limit.
        settings.timeoutSeconds = 20.0f;
        return settings;
    }
    // A valid message; tests that need a bad one spoil a single field of it.
    static MailMessage Recovery() {
        return {
            "player@example.com", "Password changed",
            "Dear racer1 your password has been setted to abcd1234EF. Please change it as soon as possible"};
    }

    static inline std::unique_ptr<TestCertificateAuthority> authority_;
};

TEST_F(MailTest, MessageArrivesWithSenderRecipientSubjectAndBody) {
    TestSmtpServer server(ServerWith(authority_->IssueServer()));
    MailMessage message = Recovery();
    // Lines that SMTP would read as the end of the message must arrive as written.
    message.body += "\n.\n..two dots\nlast line";

    const MailResult result = SendMail(SettingsFor(server.Port()), message);
    ASSERT_TRUE(result.sent) << result.error;
    EXPECT_TRUE(result.error.empty());

    const auto logins = server.Events("auth");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["login"], "mailer");
    EXPECT_TRUE(logins[0]["ok"].get<bool>());
    EXPECT_TRUE(logins[0]["tls"].get<bool>());  // credentials only inside TLS

    const auto messages = server.Events("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["from"], "noreply@carcombat.test");
    EXPECT_EQ(messages[0]["to"], nlohmann::json::array({"player@example.com"}));
    EXPECT_TRUE(messages[0]["tls"].get<bool>());
    EXPECT_TRUE(messages[0]["authenticated"].get<bool>());

    const std::string data = messages[0]["data"];
    // The first blank line parts headers from body. Cutting at split + 2 keeps the last header's
    // own line end, so each search below can include \r\n; split + 4 skips the blank line too.
    const std::size_t split = data.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos);
    const std::string headers = data.substr(0, split + 2);
    EXPECT_NE(headers.find("From: <noreply@carcombat.test>\r\n"), std::string::npos) << headers;
    EXPECT_NE(headers.find("To: <player@example.com>\r\n"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Subject: Password changed\r\n"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos) << headers;
    // Each bare \n arrives as \r\n and the unfinished last line gains one, while both dots of
    // "..two dots" survive the doubling.
    EXPECT_EQ(
        data.substr(split + 4),
        "Dear racer1 your password has been setted to abcd1234EF. Please change it as soon as possible\r\n"
        ".\r\n..two dots\r\nlast line\r\n");
}

TEST_F(MailTest, UnsafeRecipientIsRefusedBeforeAnythingIsSent) {
    TestSmtpServer server(ServerWith(authority_->IssueServer()));
    // Line breaks could add headers or SMTP commands, and commas could add recipients. The rest
    // are not one bare address: a display name, a space, no @ or two of them.
    for (const std::string& to : std::vector<std::string>{
             "a@b.it\r\nBcc: x@y.it", "a@b.it\nRCPT TO:<x@y.it>", "a@b.it\rX", "a@b.it, x@y.it",
             "a@b.it,x@y.it", "Name <a@b.it>", "a b@c.it", "", "no-at-sign", "a@b@c.it"}) {
        SCOPED_TRACE(to);
        MailMessage message = Recovery();
        message.to = to;
        const MailResult result = SendMail(SettingsFor(server.Port()), message);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.failure, MailFailure::Refused) << result.error;
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_TRUE(server.Events().empty());  // not even a connection
}

TEST_F(MailTest, ServerWithoutStartTlsGetsNoCredentials) {
    TestSmtpServer plain(ServerWith({}));  // offers AUTH in the clear, no STARTTLS
    const MailResult result = SendMail(SettingsFor(plain.Port()), Recovery());
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.failure, MailFailure::NotSent) << result.error;
    EXPECT_FALSE(result.error.empty());
    // The client did connect, so it gave up on seeing no STARTTLS rather than on some earlier
    // check.
    EXPECT_EQ(plain.Events("connect").size(), 1u);
    EXPECT_TRUE(plain.Events("auth").empty());
    EXPECT_TRUE(plain.Events("message").empty());
}

TEST_F(MailTest, ServerWhoseCertificateDoesNotVerifyGetsNoCredentials) {
    TestCertificateAuthority stranger("Stranger CA");
    struct Case {
        const char* name;
        testsupport::TlsFiles certificate;
    };
    // Each certificate fails for one reason only: the first names the right host but has an
    // unknown signer, the second has the trusted signer but the wrong host.
    const std::vector<Case> cases = {
        {"signed by an authority the client does not trust", stranger.IssueServer()},
        {"issued for another host name", authority_->IssueServer({"other.invalid"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSmtpServer impostor(ServerWith(c.certificate));
        const MailResult result = SendMail(SettingsFor(impostor.Port()), Recovery());
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.failure, MailFailure::NotSent) << result.error;
        EXPECT_FALSE(result.error.empty());
        // One connection and no login: the handshake is where the call ends, and it is not tried
        // again.
        EXPECT_EQ(impostor.Events("connect").size(), 1u);
        EXPECT_TRUE(impostor.Events("auth").empty());
        EXPECT_TRUE(impostor.Events("message").empty());
    }
}

TEST_F(MailTest, PasswordComesOnlyFromTheNamedVariableAndIsNeverInAnError) {
    TestSmtpServer server(ServerWith(authority_->IssueServer()));
    unsetenv(kPasswordVariable);
    const MailResult missing = SendMail(SettingsFor(server.Port()), Recovery());
    EXPECT_FALSE(missing.sent);
    // The error names the variable, so whoever runs the program knows what to set.
    EXPECT_NE(missing.error.find(kPasswordVariable), std::string::npos) << missing.error;
    // Has to be checked here, since the second call below does connect.
    EXPECT_TRUE(server.Events().empty());  // failed before connecting

    // A distinctive value, so finding it in the error text could only mean that the password
    // leaked.
    const std::string wrong = "wrong-pass-XYZ";
    ASSERT_EQ(setenv(kPasswordVariable, wrong.c_str(), 1), 0);
    const MailResult refused = SendMail(SettingsFor(server.Port()), Recovery());
    EXPECT_FALSE(refused.sent);
    EXPECT_EQ(refused.error.find(wrong), std::string::npos) << refused.error;
    const auto logins = server.Events("auth");
    // One login in all: the first call never got this far, and the refused one was not repeated.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_FALSE(logins[0]["ok"].get<bool>());
    EXPECT_TRUE(server.Events("message").empty());
}

TEST_F(MailTest, StalledServerEndsAtTheTimeOut) {
    const testsupport::LoopbackSocket silent(testsupport::LoopbackSocket::Mode::Silent);
    MailSettings settings = SettingsFor(silent.Port());
    settings.timeoutSeconds = 0.3f;
    // steady_clock, so that a change of the system time cannot alter the measured span.
    const auto begun = std::chrono::steady_clock::now();
    const MailResult result = SendMail(settings, Recovery());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.failure, MailFailure::TimedOut) << result.error;
    // The configured 0.3 s, not a library's own limit of minutes: the bound leaves room for a
    // loaded machine and still fails long before any built-in time-out would end the call.
    EXPECT_LT(took.count(), 10.0);
}

TEST_F(MailTest, BadSettingsAreRefusedBeforeConnecting) {
    TestSmtpServer server(ServerWith(authority_->IssueServer()));
    struct Case {
        const char* name;
        // Breaks one thing in settings and a message that are otherwise good, so the refusal has a
        // single cause.
        std::function<void(MailSettings&, MailMessage&)> spoil;
    };
    const std::vector<Case> cases = {
        {"sender with a line break",
         [](MailSettings& s, MailMessage&) { s.sender = "a@b.it\r\nBcc: x@y.it"; }},
        {"host with a path", [](MailSettings& s, MailMessage&) { s.host = "127.0.0.1/evil"; }},
        {"port out of range", [](MailSettings& s, MailMessage&) { s.port = 70000; }},
        {"subject with a line break", [](MailSettings&, MailMessage& m) { m.subject = "Hi\r\nBcc: x@y.it"; }},
        {"user without a password variable", [](MailSettings& s, MailMessage&) { s.passwordEnv.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailSettings settings = SettingsFor(server.Port());
        MailMessage message = Recovery();
        c.spoil(settings, message);
        const MailResult result = SendMail(settings, message);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.failure, MailFailure::Refused) << result.error;
        EXPECT_FALSE(result.error.empty());
    }
    // One server is shared by the whole loop, so this single check covers every case.
    EXPECT_TRUE(server.Events().empty());
}

TEST(MailAddressTest, OnePlainAddressOnly) {
    EXPECT_TRUE(platform::IsSingleMailAddress("player@example.com"));
    EXPECT_TRUE(platform::IsSingleMailAddress("first.last+tag@sub.example.co.uk"));
    for (const char* bad :
         {"", "@example.com", "player@", "a@b@c", "a,b@c.it", "a@b.it\n", "<a@b.it>", "a @b.it"}) {
        EXPECT_FALSE(platform::IsSingleMailAddress(bad)) << bad;
    }
}

}  // namespace
