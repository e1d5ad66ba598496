// The application service: which addresses may be opened and how store links are mapped,
// what the test double records, and that the desktop hands the address to the opener as one
// argument without a shell.
#include "engine/platform/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/url_policy.h"
#include "platform_test_util.h"

namespace gh {
namespace {

using test::LogCapture;
using test::TempDir;

// Checks the address policy on its own, then through the fake, headless and desktop applications
// that apply it. checkOpenableUrl either allows an address and returns the form to open, or
// refuses it with a reason; market links come back as pages under the store root given here. The
// fake records accepted addresses, the headless variant logs them and the desktop variant starts
// an opener process. The desktop tests swap in a script that writes its arguments to a file, and
// wait for that file because the opener runs alongside the test.
constexpr const char* kStore = "https://store.example.com";

TEST(UrlPolicy, AllowedAddressesAndTheirDesktopForm) {
  // Each pair is an input and the address expected back. Only market links change; the rest return
  // byte for byte, upper-case schemes and percent escapes included, so schemes are compared
  // without regard to case but not rewritten.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://www.example.com/glimmerhall", "https://www.example.com/glimmerhall"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://Example.com/Path?q=1#top", "HTTPS://Example.com/Path?q=1#top"},
      {"mailto:hello@example.com?subject=Hi", "mailto:hello@example.com?subject=Hi"},
      {"mailto:hello.castle+kids@mail.example.com", "mailto:hello.castle+kids@mail.example.com"},
      {"MAILTO:Hello@Example.com?Subject=Hi%20there%21", "MAILTO:Hello@Example.com?Subject=Hi%20there%21"},
      {"https://example.com/store/apps/details?id=com.example.game", "https://example.com/store/apps/details?id=com.example.game"},
      {"market://details?id=com.example.castle", "https://store.example.com/store/apps/details?id=com.example.castle"},
      {"MARKET://details?id=com.example.castle&hl=en", "https://store.example.com/store/apps/details?id=com.example.castle&hl=en"},
  };
  for (auto& [in, out] : cases) {
    UrlDecision d = checkOpenableUrl(in, kStore);
    EXPECT_TRUE(d.allowed) << in << ": " << d.reason;
    EXPECT_EQ(d.url, out) << in;
  }
  // A trailing slash on the store root does not double the slash.
  EXPECT_EQ(checkOpenableUrl("market://details?id=a.b", "https://store.example.com/").url,
            "https://store.example.com/store/apps/details?id=a.b");
}

TEST(UrlPolicy, EverythingElseIsRefused) {
  // The string with an embedded zero is given its length, 22: 20 characters up to the last slash,
  // then the zero and the x. Without the length the constructor would stop at the zero and the
  // case would test a plain address. The last entry is 3020 characters of otherwise ordinary text,
  // so only its length counts against it.
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "data:text/html,<b>hi</b>",
      "ftp://example.com/file",
      "intent://details#Intent;end",
      "-h",                                    // an opener option, not an address
      "--help",
      "example.com",                           // no scheme
      "://example.com",
      "1http://example.com",                   // a scheme starts with a letter
      "https://exa mple.com",                  // spaces must be percent-encoded
      "https://example.com/\nsecond line",
      std::string("https://example.com/\0x", 22),
      "https://example.com/\x7f",
      "https:",
      "https://",
      "https:///path-without-host",
      "mailto:",
      "mailto:hello@example.com?attach=/home/me/.ssh/id_rsa",  // a mail link only names a subject
      "mailto:hello@example.com?subject=Hi&attach=/etc/passwd",
      "mailto:hello@example.com?subject=Hi&body=x",
      "mailto:hello@example.com?cc=other@example.com",
      "mailto:hello@example.com?subject=Hi%0D%0ABcc:other@example.com",
      "mailto:hello@example.com?subject=Hi%0",
      "mailto:hello@example.com?",
      "mailto:a@example.com,b@example.com",                  // one address
      "mailto:a@example.com%2Cb@example.com",
      "mailto:hello",
      "mailto:@example.com",
      "mailto:hello@",
      "mailto:hello@-example.com",
      "mailto:hello@example.com#frag",
      "market://search?q=castle",              // only store detail pages are mapped
      "market://details?",
      "market:details?id=a.b",
      "https://example.com/" + std::string(3000, 'a'),
  };
  for (const std::string& url : refused) {
    UrlDecision d = checkOpenableUrl(url, kStore);
    // Some of these strings hold control characters, so they are made printable before they reach
    // the failure message.
    EXPECT_FALSE(d.allowed) << '"' << printableForLog(url) << "\" was allowed as " << d.url;
    EXPECT_FALSE(d.reason.empty());
  }
}

TEST(UrlPolicy, StoreLinksNeedAnHttpsStoreRoot) {
  // The link itself is well formed, so the root alone decides: empty, plain http, no scheme, no
  // host, and a space in the host.
  for (const char* root : {"", "http://store.example.com", "store.example.com", "https://", "https://st ore.example.com"})
    EXPECT_FALSE(checkOpenableUrl("market://details?id=a.b", root).allowed) << root;
}

TEST(FakeApplication, RecordsWhatWouldBeOpenedAndRefusesWithAWarning) {
  FakeApplication app("/data/dir", {"com.example.glimmerhall", "Glimmerhall", kStore});
  EXPECT_EQ(app.persistentDataPath(), "/data/dir");
  EXPECT_EQ(app.identifier(), "com.example.glimmerhall");
  EXPECT_EQ(app.productName(), "Glimmerhall");

  LogCapture log;
  EXPECT_TRUE(app.openURL("https://www.example.com/likeus"));
  EXPECT_TRUE(app.openURL("market://details?id=com.example.other"));
  EXPECT_FALSE(app.openURL("file:///etc/passwd"));
  EXPECT_FALSE(app.openURL("https://example.com/\nrm -rf"));
  // The list holds addresses after mapping, so the market link appears as its store page, and the
  // two refused addresses leave no entry.
  EXPECT_EQ(app.openedURLs, (std::vector<std::string>{
                                "https://www.example.com/likeus",
                                "https://store.example.com/store/apps/details?id=com.example.other"}));
  EXPECT_EQ(log.warnings("file:///etc/passwd"), 1);
  EXPECT_EQ(log.warnings("https://example.com/\\nrm -rf"), 1);  // logged on one line

  // The address below passes the policy, so this covers the other way to get false: the launch
  // itself fails, and the count of opened addresses stays at 2.
  app.failLaunch = true;
  EXPECT_FALSE(app.openURL("https://www.example.com/"));
  EXPECT_EQ(app.openedURLs.size(), 2u);

  EXPECT_FALSE(app.quitRequested());
  // On the fake, quitting only raises a flag, so the test keeps running and can read it
  // afterwards.
  app.quit();
  EXPECT_TRUE(app.quitRequested());
}

TEST(HeadlessApplication, LogsWhatItWouldOpenAndStartsNothing) {
  // The line a playtest expects, with store links in the form the desktop would open; refused
  // addresses are refused as on the desktop.
  HeadlessApplication app("/data/dir", {"com.example.glimmerhall", "Glimmerhall", kStore});
  LogCapture log;
  EXPECT_TRUE(app.openURL("https://www.example.com/likeus"));
  EXPECT_TRUE(app.openURL("market://details?id=com.example.other"));
  EXPECT_FALSE(app.openURL("file:///etc/passwd"));
  EXPECT_EQ(log.count(LogLevel::Info, "openURL: not opened in a headless run: https://www.example.com/likeus"), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "openURL: not opened in a headless run: "
                      "https://store.example.com/store/apps/details?id=com.example.other"),
            1);
  // A refused address must not produce the line that a playtest looks for, so this searches for
  // the beginning of one.
  EXPECT_EQ(log.count(LogLevel::Info, "not opened in a headless run: file:"), 0);
}

// ---------------------------------------------------------------- the desktop opener

// A stand-in opener that writes its argument count and arguments, one per line.
std::filesystem::path writeOpener(const TempDir& dir) {
  const std::filesystem::path script = dir / "opener.sh";
  // The script writes to a .part file and renames it when complete, so a reader polling for
  // argv.txt cannot pick up half the output. The temporary stream closes at the end of this
  // statement, before the file is made executable and run.
  std::ofstream(script) << "#!/bin/sh\n"
                           "out=\"" << (dir / "argv.txt").string() << "\"\n"
                           "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                           "mv \"$out.part\" \"$out\"\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

// Polls every 10 ms for up to about 10 seconds. If the file never appears the result is an empty
// string, so the caller's comparison fails instead of the test hanging.
std::string waitForFile(const std::filesystem::path& p) {
  for (int i = 0; i < 1000 && !std::filesystem::exists(p); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(DesktopApplication, TheAddressIsOneArgumentAndNoShellSeesIt) {
  TempDir dir;
  DesktopApplication app(dir.path(), {"com.example.glimmerhall", "Glimmerhall", kStore}, writeOpener(dir).string());
  // This file would appear only if a shell ran one of the touch commands in the address. They use
  // ${IFS} as the separator because a shell expands it to white space, while a literal space would
  // make the policy refuse the address.
  const std::string pwned = (dir / "pwned").string();
  // Every shell metacharacter here is a legal URL character; through a shell it would run.
  const std::string url = "https://example.com/a;touch${IFS}" + pwned + ";b?x=$(touch${IFS}" + pwned +
                          ")&y=`touch${IFS}" + pwned + "`|cat&z='\"*";
  ASSERT_TRUE(app.openURL(url));
  // The first line is the argument count and the second the whole address, so splitting it would
  // show up as a count above 1. Waiting here also means the opener has run before the next check
  // looks for the marker file.
  EXPECT_EQ(waitForFile(dir / "argv.txt"), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(pwned));
  // The opener has exited and is reaped, not left as a zombie.
  for (int i = 0; i < 1000 && app.runningOpeners() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(app.runningOpeners(), 0u);
}

TEST(DesktopApplication, StoreLinksReachTheOpenerAsTheStoreWebPage) {
  TempDir dir;
  DesktopApplication app(dir.path(), {"com.example.glimmerhall", "Glimmerhall", kStore}, writeOpener(dir).string());
  ASSERT_TRUE(app.openURL("market://details?id=com.example.castle"));
  EXPECT_EQ(waitForFile(dir / "argv.txt"), "1\nhttps://store.example.com/store/apps/details?id=com.example.castle\n");
}

// No opener program, or one that finds nothing to open the address with (xdg-open on a plain
// desktop ends with status 3): the address is handed to the program, which shows it to the
// grown-up, once per address asked for.
TEST(DesktopApplication, AnAddressThatCannotBeOpenedIsHandedBackToBeShown) {
  TempDir dir;
  const std::filesystem::path failing = dir / "failing-opener.sh";
  std::ofstream(failing) << "#!/bin/sh\nexit 3\n";
  ::chmod(failing.c_str(), 0755);
  for (const std::filesystem::path& opener : {dir / "no-such-opener", failing}) {
    SCOPED_TRACE(opener.string());
    DesktopApplication app(dir.path(), {}, opener.string());
    std::vector<std::string> shown;
    app.setOnOpenFailed([&](const std::string& url, const std::string&) { shown.push_back(url); });
    LogCapture log;
    app.openURL("https://example.com/page");
    for (int i = 0; i < 1000 && app.runningOpeners() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    app.poll();
    ASSERT_EQ(shown, std::vector<std::string>{"https://example.com/page"});
    EXPECT_EQ(log.warnings("cannot open https://example.com/page"), 1);
    EXPECT_EQ(app.runningOpeners(), 0u);
  }
  EXPECT_NE(DesktopApplication::unopenedMessage("https://example.com/page").find("https://example.com/page"),
            std::string::npos);
}

}  // namespace
}  // namespace gh
