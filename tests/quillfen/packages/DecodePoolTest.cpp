// The decode pool: a few threads for the whole run, as many as the processors the process may use.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "PackageFixture.h"
#include "platform/system/Memory.h"
#include "quillfen/util/packageFormats/DecodePool.h"
#include "quillfen/util/packageFormats/MovieAssetPackage.h"
#include "zipwriter/ZipWriter.h"

using quillfen::util::DecodePool;

namespace {

// The processors this thread may run on, in order.
std::vector<int> allowedProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // A process id of 0 means the calling thread, so the set reflects any limit placed on it from
  // outside, not the whole machine.
  EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

TEST(DecodePool, IsSizedFromTheProcessorsTheProcessMayUseNotTheMachines) {
  const std::vector<int> all = allowedProcessors();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(platform::usableProcessors(), all.size());
  // Pinned to fewer processors (on a thread of its own, so the rest of the run is unaffected).
  for (std::size_t pinned : {std::size_t(1), std::size_t(2)}) {
    // A machine that grants one processor cannot run the row for two.
    if (pinned > all.size()) continue;
    std::size_t seen = 0;
    // Affinity set with id 0 applies to this new thread alone and ends with it. A failed assertion
    // leaves only the lambda, but then seen stays 0 and the check after the join fails as well.
    // The join also makes reading seen free of a race.
    std::thread([&] {
      cpu_set_t set;
      CPU_ZERO(&set);
      // Takes ids from the allowed set instead of counting from 0: a process confined to
      // processors 4 and 5 could not be pinned to 0.
      for (std::size_t i = 0; i < pinned; ++i) CPU_SET(all[i], &set);
      ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
      seen = platform::usableProcessors();
    }).join();
    EXPECT_EQ(seen, pinned);
  }
  struct Case {
    std::size_t processors, workers;
  };
  // The size follows the processor count between a floor of 2 and a ceiling of kMaxWorkers: 1
  // gives 2, 5 gives 5, 64 gives the ceiling.
  for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{5, 5}, Case{8, 8}, Case{64, DecodePool::kMaxWorkers}})
    EXPECT_EQ(DecodePool::sizeFor(c.processors), c.workers) << c.processors;
  EXPECT_EQ(DecodePool::shared().size(), DecodePool::sizeFor(all.size()));
}

TEST(DecodePool, WithdrawTakesOnlyThatOwnersWaitingTasksAndTheRestStillRun) {
  // With a single worker, one blocking task is enough to keep everything posted after it waiting.
  DecodePool pool(1);
  ASSERT_EQ(pool.size(), 1u);
  std::atomic<bool> release{false}, started{false};
  std::atomic<int> ranA{0}, ranB{0};
  // Only the addresses matter: they are the owner keys that post() and withdraw() compare.
  int a = 0, b = 0, blocker = 0;
  // The test waits for started before posting more, so the blocker is certainly running and no
  // longer in the queue when withdraw() is tried on it.
  pool.post(&blocker, [&] {
    started = true;
    while (!release) std::this_thread::yield();
  });
  while (!started) std::this_thread::yield();
  for (int i = 0; i < 3; ++i) pool.post(&a, [&] { ++ranA; });
  pool.post(&b, [&] { ++ranB; });
  EXPECT_EQ(pool.withdraw(&a), 3u);
  EXPECT_EQ(pool.withdraw(&blocker), 0u) << "a running task is not withdrawn";
  // Comes after both withdrawals; earlier, the worker could have taken some of a's tasks and the
  // count of 3 would not hold.
  release = true;
  // The deadline turns a lost task into a failed check instead of an endless wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ranB == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(ranB, 1);
  EXPECT_EQ(ranA, 0);
}

// Two packages loading at once share the pool's threads, and both complete with their own pictures.
class TwoPackagesAtOnce : public packages_test::PackageFixture {};

TEST_F(TwoPackagesAtOnce, BothComplete) {
  useFakeDecoder();
  quillfen::util::MovieAssetPackage first, second;
  packages_test::EventCounter doneFirst, doneSecond;
  doneFirst.attach(first, platform::events::COMPLETE);
  doneSecond.attach(second, platform::events::COMPLETE);
  // Both packages use the names P0 to P29 with different colours, so a mix-up shows: P29 is
  // 0xFF00001D in the first and 0xFF10001D in the second.
  for (auto [name, colour] : {std::pair{"First", 0xFF000000u}, std::pair{"Second", 0xFF100000u}}) {
    zipwriter::ZipWriter zip;
    for (std::uint32_t i = 0; i < 30; ++i)
      ASSERT_TRUE(zip.add("P" + std::to_string(i) + ".png", packages_test::fakePicture(colour + i)));
    ASSERT_TRUE(zip.write(dir / name));
  }
  // Both loads start before any stepping, so that their work can overlap in the pool.
  first.load((dir / "First").string());
  second.load((dir / "Second").string());
  ASSERT_TRUE(stepUntil([&] { return doneFirst.count > 0 && doneSecond.count > 0; }));
  for (std::uint32_t i = 0; i < 30; ++i) {
    EXPECT_EQ(first.createBitmap("P" + std::to_string(i))->bitmapData()->getPixel32(0, 0), 0xFF000000u + i);
    EXPECT_EQ(second.createBitmap("P" + std::to_string(i))->bitmapData()->getPixel32(0, 0), 0xFF100000u + i);
  }
}

}  // namespace
