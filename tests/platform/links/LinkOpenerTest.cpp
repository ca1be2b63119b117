/*
 * Checks which links may be opened and how they are handed to another program. The rule for links
 * is tested alone first, then through an opener that only records, and last through one that
 * starts real child processes. Those tests follow a child from open, through reap, to the moment
 * its process id is gone. Trace output is captured to see the reasons given for a refusal.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/links/LinkOpener.h"
#include "platform/links/SystemLinkOpener.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

struct TraceCapture {
  std::vector<std::string> lines;
  TraceSink previous;
  TraceCapture() {
    // The sink holds a pointer to this object, so a capture must stay where it was made. The
    // destructor puts the earlier sink back, which lets captures be nested as long as they end in
    // reverse order.
    previous = setTraceSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~TraceCapture() { setTraceSink(previous); }
  bool contains(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// Bounded poll: a child that has exited but not been reaped still answers kill(pid, 0).
bool gone(pid_t pid) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    // Signal 0 sends nothing and only asks whether the process exists. Other errors, such as a
    // missing permission, mean that it does exist and do not count as gone.
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// reap gives the number of children still running and does not wait, so it is called again until
// that is zero or ten seconds have passed.
bool reapAll(SystemLinkOpener& opener) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (opener.reap() > 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::filesystem::path scratchFile(const std::string& name) {
  // The process id in the name keeps test runs that happen side by side out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("linktest-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(Links, OnlyWellFormedWebLinksMayBeOpened) {
  struct Case {
    // A std::string and not a char pointer, because one case has a zero byte inside. Its length of
    // 21 is the 19 characters up to the slash, the zero byte and the x.
    std::string url;
    bool openable;
  };
  const std::vector<Case> cases = {
      {"http://example.com", true},
      {"https://example.com/game?id=7&ref=menu#top", true},
      {"HTTPS://EXAMPLE.COM/PAGE", true},
      {"Http://example.com", true},
      {"https://example.com/caf\xC3\xA9", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"market://details?id=com.example", false},
      {"itms-apps://itunes.example.com/app/id1", false},
      {"ftp://example.com/", false},
      {"http://", false},
      {"https:///path", false},
      {"http://?q=1", false},
      {"http:/example.com", false},
      {"httpx://example.com", false},
      {"http://exa mple.com", false},
      {" http://example.com", false},
      {"http://example.com\n", false},
      {"http://example.com/\t", false},
      {std::string("http://example.com/\0x", 21), false},
      {"http://example.com/\x7F", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isOpenableLink(c.url), c.openable) << c.url;
}

TEST(Links, RecordingOpenerKeepsOnlyOpenableLinks) {
  TraceCapture trace;
  RecordingLinkOpener opener;
  EXPECT_TRUE(opener.open("https://example.com/a"));
  EXPECT_FALSE(opener.open("javascript:alert(1)"));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.com/a"});
  EXPECT_TRUE(trace.contains("Link refused: javascript:alert(1)"));
}

TEST(Links, SystemOpenerHandsTheLinkOverAsOneArgumentWithoutAShell) {
  const auto out = scratchFile("argv.txt");
  // A file left over from an earlier run with the same process id could otherwise pass for this
  // run's result.
  std::filesystem::remove(out);
  // The injected program writes its last argument to a file; the link is full of characters a
  // shell would act on, and must arrive untouched.
  SystemLinkOpener opener({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", out.string()});
  // With sh -c the first word after the script is $0 and the next is $1. So the output path is $0,
  // and the link, which the opener adds as the last argument, is $1.
  const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}pwned);d=`id`|e>f";
  ASSERT_TRUE(opener.open(url));
  // An ASSERT, because calling front() on an empty list below would be undefined.
  ASSERT_EQ(opener.children().size(), 1u);
  const pid_t pid = opener.children().front();
  ASSERT_TRUE(reapAll(opener));
  EXPECT_TRUE(gone(pid));
  // Read only after the child has been reaped, since until then it may not have finished writing.
  EXPECT_EQ(readAll(out), url);
  std::filesystem::remove_all(out.parent_path());
}

TEST(Links, SystemOpenerRefusesBadLinksAndMissingPrograms) {
  struct Case {
    std::vector<std::string> command;
    std::string url;
    bool opened;
    std::string trace;
  };
  const std::vector<Case> cases = {
      {{"/bin/true"}, "https://example.com", true, ""},
      {{"true"}, "http://example.com", true, ""},  // found through PATH
      {{"/bin/true"}, "file:///etc/passwd", false, "Link refused"},
      {{"/bin/true"}, "https://exa mple.com", false, "Link refused"},
      {{"/nonexistent/opener"}, "https://example.com", false, "could not start /nonexistent/opener"},
      {{"no-such-opener-program"}, "https://example.com", false, "could not start"},
      {{}, "https://example.com", false, "no program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " with " + (c.command.empty() ? "nothing" : c.command.front()));
    TraceCapture trace;
    // Made after the capture and so destroyed before it, which means that traces from the opener's
    // destructor are still caught.
    SystemLinkOpener opener(c.command);
    EXPECT_EQ(opener.open(c.url), c.opened);
    // A program that cannot be started must not leave a child behind in the list, even though the
    // failure may only show up after a process was created.
    EXPECT_EQ(opener.children().size(), c.opened ? 1u : 0u);
    if (!c.opened) {
      EXPECT_TRUE(trace.contains(c.trace)) << (trace.lines.empty() ? "" : trace.lines.back());
    }
    EXPECT_TRUE(reapAll(opener));
  }
}

TEST(Links, ChildrenStillRunningWhenTheOpenerGoesAreReapedAllTheSame) {
  pid_t pid = 0;
  {
    // The link added by the opener becomes $0 of this script, which does not use it. The sleep
    // keeps the child running past the check below.
    SystemLinkOpener opener({"/bin/sh", "-c", "sleep 0.2"});
    ASSERT_TRUE(opener.open("https://example.com"));
    pid = opener.children().front();
    EXPECT_EQ(opener.reap(), 1u);  // does not wait for it
  }
  // The opener's destructor has run by now. A child that had exited without being reaped would
  // still answer, so this shows that the destructor collected it.
  EXPECT_TRUE(gone(pid));
}
