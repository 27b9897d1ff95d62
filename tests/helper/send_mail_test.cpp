#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

#include "core/mail/helper_library.h"
#include "helper/mail_settings.h"
#include "helper/smtp_mail.h"
#include "support/smtp_server.h"
#include "support/temp_dir.h"

namespace twkd {
namespace {

using twk::test::HelperMailConfig;
using twk::test::HelperMailSettings;
using twk::test::ReceivedMail;
using twk::test::SmtpServer;

constexpr const char* kRecipient = "admin@customer.example";

// The real library from the program folder, pointed at a real server on loopback.
class SendMailTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.error(); }

    HelperMailSettings settings() const {
        HelperMailSettings settings;
        settings.server = server.url();
        return settings;
    }

    std::int16_t send(const std::string& recipient, const std::string& subject,
                      const std::string& body, const std::string& attachment = "") {
        return library.SendMailOut(recipient, subject, body, attachment);
    }

    twk::test::TempDir dir;
    SmtpServer server;
    twk::LoadedHelperLibrary library{TWK_TEST_HELPER_DIR};
};

TEST_F(SendMailTest, MessageArrivesWithRecipientSubjectBodyAndHeaders) {
    HelperMailConfig config(dir.path(), server.url());
    ASSERT_EQ(
        send(kRecipient, "Test message from Tarnwick program", "It's test message from Tarnwick"),
        0);
    auto mails = server.messages();
    ASSERT_EQ(mails.size(), 1u);
    const ReceivedMail& mail = mails[0];
    EXPECT_EQ(mail.sender, "tarnwick@test.example");
    EXPECT_EQ(mail.recipients, std::vector<std::string>{kRecipient});
    EXPECT_EQ(mail.header("To"), kRecipient);
    EXPECT_EQ(mail.header("From"), "tarnwick@test.example");
    EXPECT_EQ(mail.subject, "Test message from Tarnwick program");
    EXPECT_EQ(mail.body, "It's test message from Tarnwick");
    EXPECT_EQ(mail.partTypes, std::vector<std::string>{"text/plain"}) << "no attachment part";
    EXPECT_TRUE(mail.attachments.empty());
    EXPECT_TRUE(
        std::regex_match(mail.header("Date"),
                         std::regex(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{1,2} )"
                                    R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} )"
                                    R"(\d\d:\d\d:\d\d [+-]\d{4})")))
        << mail.header("Date");
    EXPECT_TRUE(
        std::regex_match(mail.header("Message-ID"), std::regex(R"(<[^@<>\s]+@test\.example>)")))
        << mail.header("Message-ID");
}

TEST_F(SendMailTest, EveryMessageHasItsOwnId) {
    HelperMailConfig config(dir.path(), server.url());
    ASSERT_EQ(send(kRecipient, "one", "first"), 0);
    ASSERT_EQ(send(kRecipient, "two", "second"), 0);
    auto mails = server.messages();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[1].body, "second");
    EXPECT_NE(mails[0].header("Message-ID"), mails[1].header("Message-ID"));
}

TEST_F(SendMailTest, AttachmentKeepsItsNameAndExactBytes) {
    HelperMailConfig config(dir.path(), server.url());
    std::string bytes = "Date;Device\r\n01.02.2024;Stick\r\n";
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    const std::string file = twk::test::writeFile(dir.file("program/ManualReport.csv"), bytes);
    ASSERT_EQ(send(kRecipient, "Report from Tarnwick program", "See the report.", file), 0);
    auto mails = server.messages();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].body, "See the report.");
    ASSERT_EQ(mails[0].attachments.size(), 1u);
    EXPECT_EQ(mails[0].attachments[0].first, "ManualReport.csv");
    EXPECT_EQ(mails[0].attachments[0].second, bytes);
}

TEST_F(SendMailTest, TextOutsideAsciiDecodesBackToTheSameText) {
    HelperMailConfig config(dir.path(), server.url());
    const std::string subject = "theme: Отчёт über Laufwerk 日本語 e-mail: user@example.com";
    const std::string longSubject = std::string(60, 'x') + " " + subject + " " + subject;
    const std::string body = "Grüße,\r\n.\r\nЗдравствуйте!\r\n日本語のテキスト";
    ASSERT_EQ(send(kRecipient, subject, body), 0);
    ASSERT_EQ(send(kRecipient, longSubject, "line one\nline two\n"), 0);
    auto mails = server.messages();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].subject, subject);
    EXPECT_EQ(mails[0].body, body);
    EXPECT_EQ(mails[1].subject, longSubject);
    EXPECT_EQ(mails[1].body, "line one\r\nline two\r\n") << "mail text has CR LF line ends";
    for (const auto& mail : mails) {
        for (size_t start = 0, end; start < mail.raw.size(); start = end + 2) {
            end = std::min(mail.raw.find("\r\n", start), mail.raw.size());
            std::string line = mail.raw.substr(start, end - start);
            if (line.find("=?UTF-8?B?") != std::string::npos) {
                EXPECT_LE(line.size(), 78u) << "encoded header line too long: " << line;
            }
        }
    }
}

TEST_F(SendMailTest, LineBreaksInTheSubjectCannotAddHeaders) {
    HelperMailConfig config(dir.path(), server.url());
    ASSERT_EQ(send(kRecipient, "Hello\r\nBcc: thief@evil.example", "body"), 0);
    auto mails = server.messages();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].header("Bcc"), "");
    EXPECT_EQ(mails[0].subject, "Hello\r\nBcc: thief@evil.example");
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{kRecipient});
}

TEST_F(SendMailTest, UnusableRecipientsAndAttachmentsSendNothing) {
    HelperMailConfig config(dir.path(), server.url());
    EXPECT_EQ(send("", "s", "b"), kMailBadArgument);
    EXPECT_EQ(send("no address", "s", "b"), kMailBadArgument);
    EXPECT_EQ(send("a@b.example\r\nRCPT TO:<thief@evil.example>", "s", "b"), kMailBadArgument);
    EXPECT_EQ(send("a@b.example,c@d.example", "s", "b"), kMailBadArgument);
    EXPECT_EQ(send(kRecipient, "s", "b", dir.file("missing.csv")), kMailAttachmentUnreadable);
    EXPECT_EQ(send(kRecipient, "s", "b", dir.path()), kMailAttachmentUnreadable);
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SendMailTest, RefusedRecipientIsNotSent) {
    HelperMailConfig config(dir.path(), server.url());
    EXPECT_EQ(send("refuse-me@customer.example", "s", "b"), kMailNotDelivered);
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SendMailTest, ServerDownIsNotSent) {
    HelperMailConfig config(dir.path(),
                            "smtp://127.0.0.1:" + std::to_string(twk::test::unusedLoopbackPort()));
    EXPECT_EQ(send(kRecipient, "s", "b"), kMailNotDelivered);
}

TEST_F(SendMailTest, SilentServerEndsInTheTimeOut) {
    // Connections complete in the backlog, but nobody ever greets.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    HelperMailSettings silent = settings();
    silent.server = "smtp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    silent.timeout = "1";
    HelperMailConfig config(dir.path(), silent);
    EXPECT_EQ(send(kRecipient, "s", "b"), kMailNotDelivered);
    ::close(listener);
}

TEST_F(SendMailTest, DemandedStartTlsThatTheServerLacksSendsNothing) {
    HelperMailSettings tls = settings();
    tls.startTls = "yes";
    HelperMailConfig config(dir.path(), tls);
    EXPECT_EQ(send(kRecipient, "s", "b"), kMailNotDelivered);
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SendMailTest, UnusableSettingsSendNothing) {
    HelperMailSettings wrongScheme = settings();
    wrongScheme.server = "http://127.0.0.1:" + std::to_string(server.port());
    {
        HelperMailConfig config(dir.path(), wrongScheme);
        EXPECT_EQ(send(kRecipient, "s", "b"), kMailBadSettings);
    }
    HelperMailSettings badSender = settings();
    badSender.sender = "tarnwick";
    {
        HelperMailConfig config(dir.path(), badSender);
        EXPECT_EQ(send(kRecipient, "s", "b"), kMailBadSettings);
    }
    EXPECT_TRUE(server.messages().empty());
}

TEST(SendMailLoginTest, SendsOnlyWithTheRightAccount) {
    SmtpServer server({"tarnwick", "s3cret"});
    ASSERT_TRUE(server.running()) << server.error();
    twk::test::TempDir dir;
    twk::LoadedHelperLibrary library(TWK_TEST_HELPER_DIR);
    HelperMailSettings account;
    account.server = server.url();
    account.user = "tarnwick";
    for (const char* password : {"", "wrong"}) {
        account.password = password;
        HelperMailConfig config(dir.path(), account);
        EXPECT_NE(library.SendMailOut(kRecipient, "s", "b", ""), 0) << password;
    }
    account.password = "s3cret";
    HelperMailConfig config(dir.path(), account);
    EXPECT_EQ(library.SendMailOut(kRecipient, "s", "b", ""), 0);
    EXPECT_EQ(server.messages().size(), 1u);
}

TEST(MailSettingsTest, DefaultsFillWhatTheFileLeavesOut) {
    twk::test::TempDir dir;
    platform::Roots roots;
    roots.configDir = dir.path();
    MailSettings none = readMailSettings(roots);
    EXPECT_EQ(none.server, "smtp://localhost:25");
    EXPECT_EQ(none.sender, "tarnwick@localhost");
    EXPECT_FALSE(none.startTls);
    EXPECT_EQ(none.timeoutSeconds, 20);

    twk::test::writeFile(
        mailSettingsFile(roots),
        "[mail]\nserver = smtps://mail.example.com:465\nSENDER=\"me@example.com\"\n"
        "User=me\nPassword= p a s s \nStartTLS=On\nTimeout=0\n");
    MailSettings set = readMailSettings(roots);
    EXPECT_EQ(set.server, "smtps://mail.example.com:465");
    EXPECT_EQ(set.sender, "me@example.com");
    EXPECT_EQ(set.user, "me");
    EXPECT_EQ(set.password, "p a s s");
    EXPECT_TRUE(set.startTls);
    EXPECT_EQ(set.timeoutSeconds, 20) << "a time-out of 0 would mean none";
}

}  // namespace
}  // namespace twkd
