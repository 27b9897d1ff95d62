#include "helper/send_mail.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <random>
#include <regex>

#include "core/mail/helper_library.h"
#include "helper/mail_settings.h"
#include "support/scoped_env.h"
#include "support/smtp_server.h"
#include "support/temp_dir.h"

namespace twkd {
namespace {

using twk::test::HelperMailConfig;
using twk::test::HelperMailSettings;
using twk::test::ReceivedMail;
using twk::test::SmtpServer;

constexpr const char* kRecipient = "admin@customer.example";

// A port on 127.0.0.1 where connections complete in the backlog but nobody ever answers, and
// which tells whether anyone connected.
class QuietListener {
public:
    QuietListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 4) == 0 &&
                     ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        port_ = ntohs(address.sin_port);
    }
    ~QuietListener() { ::close(fd_); }

    bool listening() const { return listening_; }
    std::string port() const { return std::to_string(port_); }
    bool connected() const {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client >= 0) ::close(client);
        return client >= 0;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    bool listening_ = false;
};

// Points msmtp, the mail program behind /usr/sbin/sendmail here, at a loopback port through a
// configuration of the test's own.
class MsmtpConfig {
public:
    MsmtpConfig(const std::string& home, const std::string& port)
        : home_("HOME", home), configHome_("XDG_CONFIG_HOME", home) {
        const std::string file = twk::test::writeFile(
            home + "/.msmtprc", "account default\nhost 127.0.0.1\nport " + port +
                                    "\nauth off\ntls off\nfrom tarnwick@test.example\n");
        ::chmod(file.c_str(), 0600);  // msmtp refuses a configuration others can read
    }

    static bool installed() {
        std::error_code error;
        return std::filesystem::canonical("/usr/sbin/sendmail", error).filename() == "msmtp";
    }

private:
    twk::test::ScopedEnvironment home_;
    twk::test::ScopedEnvironment configHome_;
};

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

TEST_F(SendMailTest, TextOutsideAsciiDecodesBackToTheSameText) {
    HelperMailConfig config(dir.path(), server.url());
    const std::string subject = "theme: Отчёт über Laufwerk 日本語 e-mail: user@example.com";
    const std::string longSubject = std::string(60, 'x') + " " + subject + " " + subject;
    const std::string body = "Grüße, \r\n.\r\nЗдравствуйте!\r\n" + std::string(100, '=') +
                             std::string(90, 'a') + " \t\r\n日本語のテキスト ";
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
            EXPECT_LE(end - start, 78u) << "line too long: " << mail.raw.substr(start, end - start);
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
    const std::string fifo = dir.file("pipe.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(send(kRecipient, "s", "b", fifo), kMailAttachmentUnreadable) << "and no hang";
    // A file of no size that reads on for as much memory as the process spans.
    EXPECT_EQ(send(kRecipient, "s", "b", "/proc/self/pagemap"), kMailAttachmentUnreadable);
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
    QuietListener silent;
    ASSERT_TRUE(silent.listening());
    HelperMailSettings quiet = settings();
    quiet.server = "smtp://127.0.0.1:" + silent.port();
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
    account.server = server.url();
    account.startTls = "1";
    account.caFile = twk::test::kSmtpTlsCertificate;
    account.user = "tarnwick";
    for (const char* password : {"", "wrong"}) {
        account.password = password;
        HelperMailConfig config(dir.path(), account);
        EXPECT_EQ(library.SendMailOut(kRecipient, "s", "b", ""), kMailNotDelivered) << password;
    }
    account.password = "s3cret";
    HelperMailConfig config(dir.path(), account);
    EXPECT_EQ(library.SendMailOut(kRecipient, "s", "b", ""), 0);
    EXPECT_EQ(server.messages().size(), 1u);
}

struct ExposureCase {
    const char* name;
    const char* delivery;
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
    MsmtpConfig mailProgram(dir.path(), std::to_string(server.port()));
    HelperMailSettings account;
    account.delivery = exposure.delivery;
    account.server = std::string(exposure.scheme) + "://" + exposure.loginInAddress +
                     "127.0.0.1:" + std::to_string(server.port());
    account.user = exposure.user;
    account.password = exposure.password;
    account.startTls = exposure.startTls;
    HelperMailConfig config(dir.path(), account);
    if (exposure.readableByEveryone)
        std::filesystem::permissions(dir.file("Brindle/twkd.ini"),
                                     std::filesystem::perms::others_read,
                                     std::filesystem::perm_options::add);
    twk::LoadedHelperLibrary library(TWK_TEST_HELPER_DIR);
    EXPECT_EQ(library.SendMailOut(kRecipient, "s", "b", ""), exposure.answer);
    EXPECT_EQ(server.loginAttempts(), std::vector<std::string>{});
    EXPECT_TRUE(server.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LoginExposureTest,
    ::testing::Values(ExposureCase{"PasswordInTheServerAddress", "", "smtp", "tarnwick:s3cret@", "",
                                   "", "", true, kMailBadSettings},
                      ExposureCase{"PasswordOverPlainSmtp", "", "smtp", "", "tarnwick", "s3cret",
                                   "", false, kMailUnsafeSettings},
                      ExposureCase{"UserAloneOverPlainSmtp", "", "smtp", "", "tarnwick", "", "",
                                   false, kMailUnsafeSettings},
                      ExposureCase{"EveryoneReadsTheFileOverSmtps", "", "smtps", "", "tarnwick",
                                   "s3cret", "", true, kMailUnsafeSettings},
                      ExposureCase{"EveryoneReadsTheFileOverStartTls", "", "smtp", "", "tarnwick",
                                   "s3cret", "1", true, kMailUnsafeSettings},
                      ExposureCase{"EveryoneReadsTheFileForTheMailProgram", "sendmail", "smtp", "",
                                   "tarnwick", "s3cret", "", true, kMailUnsafeSettings}),
    [](const ::testing::TestParamInfo<ExposureCase>& info) { return info.param.name; });

TEST_F(SendMailTest, TheSystemMailProgramDeliversTheSameMessageAsSmtp) {
    if (!MsmtpConfig::installed())
        GTEST_SKIP() << "/usr/sbin/sendmail is not msmtp; scripts/setup.sh installs msmtp-mta "
                        "where no other mail transfer agent is installed";
    MsmtpConfig mailProgram(dir.path(), std::to_string(server.port()));
    const std::string attachment = twk::test::writeFile(dir.file("program/ManualReport.csv"),
                                                        "User;Time\r\n.\r\nann;\xE9\r\n");
    const std::string subject = "Report from Tarnwick program \xC3\xA9";
    const std::string body = "Date:\\n01.02.2024\r\n.\r\nend";
    HelperMailSettings smtp = settings();
    HelperMailSettings mta = settings();
    mta.server.clear();  // no server: the system's mail program
    for (const HelperMailSettings& route : {smtp, mta}) {
        HelperMailConfig config(dir.path(), route);
        ASSERT_EQ(send(kRecipient, subject, body, attachment), 0);
    }
    auto mails = server.messages();
    ASSERT_EQ(mails.size(), 2u);
    const ReceivedMail& viaSmtp = mails[0];
    const ReceivedMail& viaMta = mails[1];
    EXPECT_EQ(viaMta.sender, viaSmtp.sender);
    EXPECT_EQ(viaMta.recipients, std::vector<std::string>{kRecipient});
    for (const char* header : {"From", "To", "Subject", "MIME-Version"})
        EXPECT_EQ(viaMta.header(header), viaSmtp.header(header)) << header;
    for (const char* header : {"Date", "Message-ID"})
        EXPECT_NE(viaMta.header(header), "") << header;
    EXPECT_EQ(viaMta.subject, subject);
    EXPECT_EQ(viaMta.body, body);
    EXPECT_EQ(viaMta.partTypes, viaSmtp.partTypes);
    EXPECT_EQ(viaMta.attachments, viaSmtp.attachments);
    ASSERT_EQ(viaMta.attachments.size(), 1u);
    EXPECT_EQ(viaMta.attachments[0].second, twk::test::readFile(attachment));

    // The mail program's failure is the library's.
    MsmtpConfig nowhere(dir.path(), std::to_string(twk::test::unusedLoopbackPort()));
    HelperMailConfig config(dir.path(), mta);
    EXPECT_EQ(send(kRecipient, subject, body, attachment), kMailNotDelivered);
}

// A mail program of the test's own in place of /usr/sbin/sendmail, given as a shell script.
MailSettings mailProgram(const twk::test::TempDir& dir, const std::string& script) {
    MailSettings settings;
    settings.sender = "tarnwick@test.example";
    settings.mailProgram = twk::test::writeFile(dir.file("sendmail"), "#!/bin/sh\n" + script);
    ::chmod(settings.mailProgram.c_str(), 0700);
    return settings;
}

TEST(MailProgramTest, CountsAsSentOnlyWhenItTookTheWholeMessageAndEndedWell) {
    twk::test::TempDir dir;
    const std::string small = twk::test::writeFile(dir.file("small.csv"), "User;Time\r\n");
    // Far more than a pipe holds, so that writing meets the program's end.
    const std::string large =
        twk::test::writeFile(dir.file("large.csv"), std::string(1 << 20, 'x'));
    const std::string taken = dir.file("taken.eml");
    for (const std::string& attachment : {small, large}) {
        EXPECT_EQ(sendMail(mailProgram(dir, "cat > '" + taken + "'\n"),
                           {kRecipient, "s", "b", attachment}),
                  kMailSent);
        EXPECT_GT(twk::test::readFile(taken).size(), attachment == large ? 1u << 20 : 0u);
        for (const char* script : {"exit 0\n", "head -c 100 > /dev/null\n"})
            EXPECT_EQ(sendMail(mailProgram(dir, script), {kRecipient, "s", "b", attachment}),
                      kMailNotDelivered)
                << script << " with " << attachment;
    }
}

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
    ::chmod(file.c_str(), 0644);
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
