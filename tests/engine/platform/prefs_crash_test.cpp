// Crash safety of the preferences file: a writer process is killed (SIGKILL, no chance to
// clean up) at many moments while it rewrites prefs.json, and after every kill the file must
// load as the old or the new content, never as a broken file.
//
// The writer keeps two keys in a fixed relation so that a mixed or partial file would show:
// it sets "seq" = n, then "blob" = blobFor(n), over and over. Every file on the disk therefore
// holds blob == blobFor(seq) or blobFor(seq - 1). Each run continues from the file the last
// one left, so "seq" may never go backwards from one run to the next.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/platform/prefs.h"
#include "platform_test_util.h"

namespace gh {
namespace {

// Large enough that one write takes a while, so kills land inside writes too.
std::string blobFor(int n) {
  std::string s = "blob-" + std::to_string(n) + ":";
  s.append(48 * 1024, static_cast<char>('a' + n % 26));
  return s;
}

// Tells the parent through `ready` once it is about to write, so the kill delay is counted
// from the first write rather than from the fork.
[[noreturn]] void writerLoop(const std::filesystem::path& dir, int ready) {
  setLogToStderr(false);
  FilePreferences prefs(dir);
  int n = prefs.getInt("seq");
  // A run killed between its two sets left blob one behind; restore the relation first.
  if (n > 0) prefs.setString("blob", blobFor(n));
  if (!prefs.hasKey("filler0"))
    for (int i = 0; i < 32; ++i) prefs.setInt("filler" + std::to_string(i), i);
  const char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(3);
  for (;;) {
    ++n;
    prefs.setInt("seq", n);
    prefs.setString("blob", blobFor(n));
  }
}

TEST(FilePreferencesCrash, KilledMidWriteTheFileIsAlwaysOldOrNew) {
  test::TempDir dir;
  std::mt19937 rng(20240611);  // fixed seed: the same kill moments on every run
  std::uniform_int_distribution<int> delayMicros(0, 12000);

  constexpr int kRuns = 200;
  int lastSeq = 0;
  int runsThatWrote = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writerLoop(dir.path(), ready[1]);
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer died before writing";
    ::close(ready[0]);

    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

    test::LogCapture log;
    FilePreferences prefs(dir.path());
    ASSERT_NE(prefs.loadResult(), FilePreferences::LoadResult::Corrupt);
    ASSERT_EQ(log.warnings(), 0);
    if (prefs.loadResult() == FilePreferences::LoadResult::Absent) {
      ASSERT_EQ(lastSeq, 0) << "the file disappeared after it had been written";
      continue;
    }
    const int seq = prefs.getInt("seq");
    ASSERT_GE(seq, lastSeq) << "an older file came back";
    if (seq > 0) {
      const std::string blob = prefs.getString("blob");
      ASSERT_TRUE(blob == blobFor(seq) || (seq > 1 && blob == blobFor(seq - 1)) || (seq == 1 && blob.empty()))
          << "seq " << seq << " with a blob of another write (" << blob.substr(0, 16) << "...)";
    }
    if (seq > lastSeq) ++runsThatWrote;
    lastSeq = seq;
  }
  RecordProperty("runsThatWrote", runsThatWrote);
  // Guards the test itself: the writer must really have been interrupted while writing.
  EXPECT_GT(runsThatWrote, kRuns / 10);
}

}  // namespace
}  // namespace gh
