#include "helper/send_mail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <regex>

#include "helper/mail_settings.h"
#include "helper/send_mail_fixture.h"
#include "support/file_access.h"
#include "support/http_server.h"

namespace twkd {
namespace {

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
    std::string everyByte = "Date;Device\r\n01.02.2024;Stick\r\n";
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    // More than the library reads at a time, and no multiple of a base64 line.
    std::string large(2'000'003, '\0');
    std::mt19937 random(7);
    for (char& c : large) c = static_cast<char>(random());
    const std::vector<std::string> contents = {"", everyByte, large};
    for (const std::string& bytes : contents) {
        const std::string file = twk::test::writeFile(dir.file("program/ManualReport.csv"), bytes);
        ASSERT_EQ(send(kRecipient, "Report from Tarnwick program", "See the report.", file), 0);
    }
    auto mails = server.messages();
    ASSERT_EQ(mails.size(), contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
        EXPECT_EQ(mails[i].body, "See the report.");
        ASSERT_EQ(mails[i].attachments.size(), 1u);
        EXPECT_EQ(mails[i].attachments[0].first, "ManualReport.csv");
        EXPECT_TRUE(mails[i].attachments[0].second == contents[i])
            << contents[i].size() << " bytes";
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
                            "smtp://127.0.0.1:" + std::to_string(twk::test::freeLocalPort()));
    EXPECT_EQ(send(kRecipient, "s", "b"), kMailNotDelivered);
}

TEST_F(SendMailTest, SilentServerEndsInTheTimeOut) {
    twk::test::SilentServer silent;
    HelperMailSettings quiet = settings();
    quiet.server = "smtp://127.0.0.1:" + std::to_string(silent.port());
    quiet.timeout = "1";
    HelperMailConfig config(dir.path(), quiet);
    EXPECT_EQ(send(kRecipient, "s", "b"), kMailNotDelivered);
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
    HelperMailSettings unknownRoute = settings();
    unknownRoute.delivery = "pigeon";
    {
        HelperMailConfig config(dir.path(), unknownRoute);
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

TEST(SendMailLoginTest, LogsInOverStartTlsWithTheRightAccountOnly) {
    SmtpServer server({"tarnwick", "s3cret", twk::test::SmtpFault::None, true});
    ASSERT_TRUE(server.running()) << server.error();
    twk::test::TempDir dir;
    twk::LoadedHelperLibrary library(TWK_TEST_HELPER_DIR);
    HelperMailSettings account;
    // The certificate's name: Windows' TLS matches no address against a certificate.
    account.server = "smtp://localhost:" + std::to_string(server.port());
    account.startTls = "1";
    account.caFile = twk::test::kSmtpTlsCertificate;
    account.user = "tarnwick";
    account.password = "s3cret";
    {
        // A server the certificate file does not vouch for never sees the login.
        HelperMailSettings untrusted = account;
        untrusted.caFile = twk::test::kUnrelatedCertificate;
        HelperMailConfig config(dir.path(), untrusted);
        EXPECT_EQ(library.SendMailOut(kRecipient, "s", "b", ""), kMailNotDelivered);
        EXPECT_EQ(server.loginAttempts(), std::vector<std::string>{});
    }
    for (const char* password : {"", "wrong"}) {
        account.password = password;
        HelperMailConfig config(dir.path(), account);
        EXPECT_EQ(library.SendMailOut(kRecipient, "s", "b", ""), kMailNotDelivered) << password;
    }
    account.password = "s3cret";
    HelperMailConfig config(dir.path(), account);
    const std::string report =
        twk::test::writeFile(dir.file("ManualReport.csv"), "Date;Device\r\n01.02.2024;Stick\r\n");
    EXPECT_EQ(library.SendMailOut(kRecipient, "Report from Tarnwick program", "b", report), 0);
    auto mails = server.messages();
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0].attachments.size(), 1u);
    EXPECT_EQ(mails[0].attachments[0].second, twk::test::readFile(report));
}

struct ExposureCase {
    const char* name;
    const char* scheme;
    const char* loginInAddress;  // user information written into the server address
    const char* user;
    const char* password;
    const char* startTls;
    bool readableByEveryone;
    std::int16_t answer;
};

void PrintTo(const ExposureCase& exposure, std::ostream* out) { *out << exposure.name; }

class LoginExposureTest : public ::testing::TestWithParam<ExposureCase> {};

// Against a plain server that offers a login and takes the account the settings hold.
TEST_P(LoginExposureTest, SendsNothingAndTheServerSeesNoLogin) {
    const ExposureCase& exposure = GetParam();
    SmtpServer server({"tarnwick", "s3cret"});
    ASSERT_TRUE(server.running()) << server.error();
    twk::test::TempDir dir;
    HelperMailSettings account;
    account.server = std::string(exposure.scheme) + "://" + exposure.loginInAddress +
                     "127.0.0.1:" + std::to_string(server.port());
    account.user = exposure.user;
    account.password = exposure.password;
    account.startTls = exposure.startTls;
    HelperMailConfig config(dir.path(), account);
    if (exposure.readableByEveryone) twk::test::letEveryoneRead(dir.file("Brindle/twkd.ini"));
    twk::LoadedHelperLibrary library(TWK_TEST_HELPER_DIR);
    EXPECT_EQ(library.SendMailOut(kRecipient, "s", "b", ""), exposure.answer);
    EXPECT_EQ(server.loginAttempts(), std::vector<std::string>{});
    EXPECT_TRUE(server.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LoginExposureTest,
    ::testing::Values(ExposureCase{"PasswordInTheServerAddress", "smtp", "tarnwick:s3cret@", "", "",
                                   "", true, kMailBadSettings},
                      ExposureCase{"PasswordOverPlainSmtp", "smtp", "", "tarnwick", "s3cret", "",
                                   false, kMailUnsafeSettings},
                      ExposureCase{"UserAloneOverPlainSmtp", "smtp", "", "tarnwick", "", "", false,
                                   kMailUnsafeSettings},
                      ExposureCase{"EveryoneReadsTheFileOverSmtps", "smtps", "", "tarnwick",
                                   "s3cret", "", true, kMailUnsafeSettings},
                      ExposureCase{"EveryoneReadsTheFileOverStartTls", "smtp", "", "tarnwick",
                                   "s3cret", "1", true, kMailUnsafeSettings}),
    [](const ::testing::TestParamInfo<ExposureCase>& info) { return info.param.name; });

TEST(MailSettingsTest, DefaultsFillWhatTheFileLeavesOut) {
    twk::test::TempDir dir;
    platform::Roots roots;
    roots.configDir = dir.path();
    MailSettings none = readMailSettings(roots);
    EXPECT_EQ(none.delivery, Delivery::Sendmail) << "no server: the system's mail program";
    EXPECT_EQ(none.sender, "tarnwick@localhost");
    EXPECT_FALSE(none.startTls);
    EXPECT_EQ(none.timeoutSeconds, 20);
    EXPECT_FALSE(none.readableByOthers);

    const std::string file = twk::test::writeFile(
        mailSettingsFile(roots),
        "[mail]\nserver = smtps://mail.example.com:465\nSENDER=\"me@example.com\"\n"
        "User=me\nPassword= p a s s \nStartTLS=On\nCAFile=/etc/ca.pem\nTimeout=0\n");
    twk::test::letEveryoneRead(file);
    MailSettings set = readMailSettings(roots);
    EXPECT_EQ(set.delivery, Delivery::Smtp) << "a named server";
    EXPECT_EQ(set.server, "smtps://mail.example.com:465");
    EXPECT_EQ(set.sender, "me@example.com");
    EXPECT_EQ(set.user, "me");
    EXPECT_EQ(set.password, "p a s s");
    EXPECT_TRUE(set.startTls);
    EXPECT_EQ(set.caFile, "/etc/ca.pem");
    EXPECT_EQ(set.timeoutSeconds, 20) << "a time-out of 0 would mean none";
    EXPECT_TRUE(set.readableByOthers);

    twk::test::writeFile(file, "[Mail]\nServer=smtp://mail.example.com\nDelivery=SendMail\n");
    EXPECT_EQ(readMailSettings(roots).delivery, Delivery::Sendmail) << "the choice wins";
}

}  // namespace
}  // namespace twkd
