#include "platform/Device.h"
#include "platform/Log.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/utsname.h>

using namespace velmora::platform;
using velmora::tests::ScopedEnv;
using velmora::tests::TempFolder;

namespace {

// Every test leaves the real machine answers and the real launcher in place.
class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Device::ClearOverrides();
        Device::SetUrlOpener({});
    }
};

} // namespace

TEST(DeviceLocale, ParsesLanguageAndRegion)
{
    struct Case {
        const char* name;
        SystemLanguage language;
        const char* region;
    };
    const Case cases[] = {
        { "zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "CN" },
        { "zh_SG", SystemLanguage::ChineseSimplified, "SG" },
        { "zh_TW", SystemLanguage::ChineseTraditional, "TW" },
        { "zh_HK.Big5HKSCS", SystemLanguage::ChineseTraditional, "HK" },
        { "zh", SystemLanguage::Chinese, "" },
        { "zh.UTF-8", SystemLanguage::Chinese, "" },
        { "ko_KR.UTF-8", SystemLanguage::Korean, "KR" },
        { "ko-kr", SystemLanguage::Korean, "KR" },
        { "en_US.UTF-8", SystemLanguage::English, "US" },
        { "EN_gb", SystemLanguage::English, "GB" },
        { "en", SystemLanguage::English, "" },
        { "ja_JP.eucJP", SystemLanguage::Japanese, "JP" },
        { "de_DE@euro", SystemLanguage::Unknown, "DE" },
        { "es_419", SystemLanguage::Unknown, "419" },
        { "sr_RS@latin", SystemLanguage::Unknown, "RS" },
        { "en_Narnia", SystemLanguage::English, "" },
        { "C", SystemLanguage::Unknown, "" },
        { "C.UTF-8", SystemLanguage::Unknown, "" },
        { "POSIX", SystemLanguage::Unknown, "" },
        { "", SystemLanguage::Unknown, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto locale = Device::ParseLocale(c.name);
        EXPECT_EQ(locale.language, c.language);
        EXPECT_EQ(locale.region, c.region);
    }
}

TEST_F(DeviceTest, ReadsTheFirstSetLocaleVariable)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage language;
        const char* region;
    };
    const Case cases[] = {
        { "zh_TW.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", SystemLanguage::ChineseTraditional, "TW" },
        { "", "ko_KR.UTF-8", "en_US.UTF-8", SystemLanguage::Korean, "KR" },
        { nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "CN" },
        { nullptr, nullptr, nullptr, SystemLanguage::Unknown, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
                                        << (c.lang ? c.lang : "-"));
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Device::SystemLanguage(), c.language);
        EXPECT_EQ(Device::Region(), c.region);
    }
}

TEST_F(DeviceTest, OverridesReplaceOnlyWhatTheyName)
{
    ScopedEnv all("LC_ALL", "en_US.UTF-8");
    struct utsname names { };
    ASSERT_EQ(::uname(&names), 0);
    const std::string real = std::string(names.sysname) + " " + names.release + " " + names.machine;
    EXPECT_EQ(Device::OperatingSystem(), real);
    EXPECT_EQ(Device::AppVersion(), "1.0.11");

    Device::Overrides language;
    language.language = SystemLanguage::Korean;
    language.region = "KR";
    Device::SetOverrides(language);
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Korean);
    EXPECT_EQ(Device::Region(), "KR");
    EXPECT_EQ(Device::OperatingSystem(), real);

    Device::Overrides system;
    system.operatingSystem = "Android OS 9 / API-28";
    system.appVersion = "2.0.0";
    Device::SetOverrides(system);
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Device::Region(), "US");
    EXPECT_EQ(Device::OperatingSystem(), "Android OS 9 / API-28");
    EXPECT_EQ(Device::AppVersion(), "2.0.0");

    Device::ClearOverrides();
    EXPECT_EQ(Device::AppVersion(), "1.0.11");
}

TEST_F(DeviceTest, OpenUrlOnlyPassesWebAddressesToTheOpener)
{
    std::vector<std::string> opened;
    Device::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });

    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(document.cookie)",
        "JavaScript:alert(1)",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "intent://scan/#Intent;scheme=zxing;end",
        "",
        "http:/example.com",
        "https//example.com",
        "https://",
        "https://user@/path",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--help",
        "https://example.com/\x7f",
        "-https://example.com",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(testing::PrintToString(std::string(url)));
        LogCapture log;
        EXPECT_FALSE(Device::OpenURL(url));
        EXPECT_TRUE(log.Contains("refused"));
    }
    EXPECT_TRUE(opened.empty());

    const char* accepted[] = {
        "https://example.com",
        "http://example.com/notice?id=3",
        "HTTPS://EXAMPLE.COM/Upper",
        "https://example.com/$(touch%20x);`id`|&",
    };
    for (const char* url : accepted)
        EXPECT_TRUE(Device::OpenURL(url)) << url;
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

TEST_F(DeviceTest, OpenUrlLogsTheHostOnly)
{
    Device::SetUrlOpener([](const std::string&) { return true; });
    LogCapture log;
    EXPECT_TRUE(Device::OpenURL("https://player:pa55word@pay.example.com/callback?token=abc123#sig=def456"));
    EXPECT_TRUE(log.Contains("pay.example.com"));
    for (const char* secret : { "pa55word", "abc123", "def456", "callback" })
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(DeviceTest, OpenUrlReportsAFailedOpener)
{
    Device::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Device::OpenURL("https://example.com"));
}

TEST_F(DeviceTest, LauncherPassesTheUrlAsOneArgumentWithoutAShell)
{
    // A stand-in xdg-open first on PATH writes down the arguments it was given.
    TempFolder bin;
    auto script = bin.Write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    std::string path = bin.Path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    ScopedEnv searchPath("PATH", path.c_str());

    const std::string url = "https://example.com/$(touch${IFS}pwned);`touch${IFS}pwned2`";
    ASSERT_TRUE(Device::OpenURL(url));

    // The launcher does not wait; give the stand-in a while to run.
    auto args = bin.Path() / "xdg-open.args";
    for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(args)) << "the stand-in never ran";
    EXPECT_EQ(TempFolder::Read(args), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(bin.Path() / "pwned"));
}
