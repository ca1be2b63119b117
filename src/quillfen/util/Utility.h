// Small routines many parts of the program share.
//
// execute(callable, args...) calls callable with exactly as many arguments as it declares: the
// given ones in order, padded with null when it declares more (up to 4 in all), cut off when it
// declares fewer. The choice is made at compile time: the whole list first, then ever shorter
// prefixes, then the whole list padded with one, two ... nulls. A null is a Null value, which
// converts to any raw pointer, smart pointer, std::function and nullptr_t, but to nothing else (so
// a text or number parameter is never "padded"). An empty std::function, a null function pointer
// or nullptr does nothing. A callable that takes none of these lists does not compile.
//
// shuffle(list) returns a shuffled copy and leaves list alone: for i from 0 to n - 1,
// j = i + int((n - i) * r) with r from Random::next(), and the copy's elements i and j swap.
//
// openLink(url) asks the runtime's link opener to open url; when it refuses or fails (or there is
// no runtime) it writes "Error occurred! Utility::openLink" to the trace log and does nothing else.
//
// runGC() and forceGC() ask for a garbage collection on runtimes that have one. Memory here is
// released when its last owner lets go; what they do is hand the allocator's free pages back to
// the system (platform::returnFreeMemory), which is what a level switch wants after the room it
// disposed (a few milliseconds).
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "quillfen/util/Random.h"

namespace quillfen::util {

// The null that execute() pads with.
struct Null {
  template <class T>
  operator T*() const {
    return nullptr;
  }
  operator std::nullptr_t() const { return nullptr; }
  template <class T>
  operator std::shared_ptr<T>() const {
    return nullptr;
  }
  template <class T>
  operator std::weak_ptr<T>() const {
    return {};
  }
  template <class R, class... A>
  operator std::function<R(A...)>() const {
    return nullptr;
  }
};

namespace detail {
inline constexpr std::size_t kMaxPaddedArguments = 4;

template <class F, class Tuple, std::size_t K>
constexpr bool takesPrefix() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::is_invocable_v<F, std::tuple_element_t<I, Tuple>...>;
  }
  (std::make_index_sequence<K>{});
}

template <class F, class Tuple, std::size_t P>
constexpr bool takesPadded() {
  return []<std::size_t... I, std::size_t... J>(std::index_sequence<I...>, std::index_sequence<J...>) {
    return std::is_invocable_v<F, std::tuple_element_t<I, Tuple>..., decltype((void)J, Null{})...>;
  }
  (std::make_index_sequence<std::tuple_size_v<Tuple>>{}, std::make_index_sequence<P>{});
}

// How many arguments to pass (more than the tuple holds means padding), or -1.
template <class F, class Tuple, std::size_t K = std::tuple_size_v<Tuple>>
constexpr long longestPrefix() {
  if constexpr (takesPrefix<F, Tuple, K>())
    return static_cast<long>(K);
  else if constexpr (K == 0)
    return -1;
  else
    return longestPrefix<F, Tuple, K - 1>();
}

template <class F, class Tuple, std::size_t P = 1>
constexpr long fewestPadding() {
  constexpr std::size_t n = std::tuple_size_v<Tuple>;
  if constexpr (n + P > kMaxPaddedArguments)
    return -1;
  else if constexpr (takesPadded<F, Tuple, P>())
    return static_cast<long>(n + P);
  else
    return fewestPadding<F, Tuple, P + 1>();
}

template <class F, class Tuple>
constexpr long argumentCount() {
  constexpr long prefix = longestPrefix<F, Tuple>();
  if constexpr (prefix >= 0)
    return prefix;
  else
    return fewestPadding<F, Tuple>();
}

template <class F>
bool isEmptyCallable(const F& f) {
  if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>)
    return f == nullptr;
  else if constexpr (requires { f == nullptr; } && std::is_constructible_v<bool, const F&>)
    return !static_cast<bool>(f);  // std::function and the like
  else
    return false;
}
}  // namespace detail

class Utility {
 public:
  template <class F, class... Args>
  static void execute(F&& callable, Args&&... args) {
    using Fn = std::remove_cvref_t<F>;
    if constexpr (std::is_same_v<Fn, std::nullptr_t>) {
      return;
    } else {
      if (detail::isEmptyCallable<Fn>(callable)) return;
      using Tuple = std::tuple<Args&&...>;
      constexpr long count = detail::argumentCount<F&, Tuple>();
      static_assert(count >= 0, "Utility::execute: the callable takes none of the argument lists offered");
      constexpr std::size_t given = sizeof...(Args);
      Tuple tuple(std::forward<Args>(args)...);
      if constexpr (static_cast<std::size_t>(count) <= given) {
        [&]<std::size_t... I>(std::index_sequence<I...>) { std::invoke(callable, std::get<I>(std::move(tuple))...); }
        (std::make_index_sequence<static_cast<std::size_t>(count)>{});
      } else {
        [&]<std::size_t... I, std::size_t... J>(std::index_sequence<I...>, std::index_sequence<J...>) {
          std::invoke(callable, std::get<I>(std::move(tuple))..., ((void)J, Null{})...);
        }
        (std::make_index_sequence<given>{}, std::make_index_sequence<static_cast<std::size_t>(count) - given>{});
      }
    }
  }

  template <class T>
  static std::vector<T> shuffle(const std::vector<T>& list) {
    std::vector<T> copy = list;
    const std::size_t n = copy.size();
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t j = i + static_cast<std::size_t>(static_cast<double>(n - i) * Random::next());
      if (j >= n) j = n - 1;
      using std::swap;
      swap(copy[i], copy[j]);
    }
    return copy;
  }

  static void openLink(const std::string& url);
  static void runGC();
  static void forceGC() { runGC(); }
};

}  // namespace quillfen::util
