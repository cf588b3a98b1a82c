/*
 * Checks that the mutex reports whether it is held, that a try from a second thread fails without
 * blocking while it is held, and that it protects a shared counter.
 */
#include "logger/Mutex.h"

#include <gtest/gtest.h>
#include <thread>

using Vorn::Mutex;

namespace {

TEST(MutexTest, HoldCountFollowsLockAndUnlock) {
  Mutex mutex;
  EXPECT_FALSE(mutex.isLocked());
  mutex.lock();
  EXPECT_TRUE(mutex.isLocked());
  mutex.unlock();
  EXPECT_FALSE(mutex.isLocked());
}

TEST(MutexTest, TryFailsWhileAnotherThreadHolds) {
  Mutex mutex;
  mutex.lock();
  // Starts as true, so the check passes only if the other thread really received false. Joining
  // before the read makes its write visible here.
  bool bTaken = true;
  std::thread other([&] { bTaken = mutex.tryAndLock(); });
  other.join();
  EXPECT_FALSE(bTaken);
  mutex.unlock();

  EXPECT_TRUE(mutex.tryAndLock());
  EXPECT_TRUE(mutex.isLocked());
  mutex.unlock();
  EXPECT_FALSE(mutex.isLocked());
}

TEST(MutexTest, ExcludesConcurrentWriters) {
  Mutex mutex;
  int iCounter = 0;
  auto work = [&] {
    for (int i = 0; i < 10000; ++i) {
      mutex.lock();
      ++iCounter;
      mutex.unlock();
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  // Two threads add 10000 each. An increment lost to overlapping access would leave the sum below
  // 20000.
  EXPECT_EQ(iCounter, 20000);
  EXPECT_FALSE(mutex.isLocked());
}

} // namespace
