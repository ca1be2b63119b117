// DisplayChanges: whether anything drawn may have changed since the last frame was drawn.
//
// The display tree raises it itself on every change that shows: an object moved, scaled, turned,
// faded, shown, hidden, blended or filtered; a child added, removed or reordered; a clip changed; a
// picture swapped, its pixels written or disposed; a text or its look changed; a shape redrawn; the
// stage's colour or viewport changed. Nothing in the game raises it by hand. The window loop draws
// a frame only while it is raised and lowers it with take() when it draws. It starts raised, so the
// first frame is always drawn. Pictures may be written on decoding threads, so it is atomic.
//
// generation() moves on with every mark() and with every geometryChanged() (a change that matters
// to hit testing but not to drawing, such as a new hit area): caches of the tree's geometry are
// current while it stays where it was when they were made.
#pragma once
#include <atomic>
#include <cstdint>

namespace platform {

class DisplayChanges {
 public:
  static void mark() {
    flag().store(true, std::memory_order_relaxed);
    geometryChanged();
  }
  static void geometryChanged() { counter().fetch_add(1, std::memory_order_relaxed); }
  static std::uint64_t generation() { return counter().load(std::memory_order_relaxed); }
  static bool pending() { return flag().load(std::memory_order_relaxed); }
  // Whether it was raised; lowers it.
  static bool take() { return flag().exchange(false, std::memory_order_relaxed); }

 private:
  static std::atomic<bool>& flag() {
    static std::atomic<bool> f{true};
    return f;
  }
  // Starts at 1: a cache stamped 0 is never current.
  static std::atomic<std::uint64_t>& counter() {
    static std::atomic<std::uint64_t> c{1};
    return c;
  }
};

}  // namespace platform
