// Assert(value, message): the program's check for programming errors. It does nothing when value
// counts as true and throws AssertionError carrying exactly message (by default "") when it counts
// as false: false, 0, NaN, a null pointer, nullptr, an empty or null text.
#pragma once
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace quillfen::util {

struct AssertionError : std::logic_error {
  explicit AssertionError(const std::string& message) : std::logic_error(message) {}
};

inline void Assert(bool value, const std::string& message = "") {
  if (!value) throw AssertionError(message);
}

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void Assert(T value, const std::string& message = "") {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) throw AssertionError(message);
  }
  if (value == T{}) throw AssertionError(message);
}

template <class T>
void Assert(const T* pointer, const std::string& message = "") {
  if (pointer == nullptr) throw AssertionError(message);
}

template <class T>
void Assert(const std::shared_ptr<T>& pointer, const std::string& message = "") {
  if (!pointer) throw AssertionError(message);
}

inline void Assert(std::nullptr_t, const std::string& message = "") { throw AssertionError(message); }

inline void Assert(const char* text, const std::string& message = "") {
  if (text == nullptr || *text == '\0') throw AssertionError(message);
}

inline void Assert(std::string_view text, const std::string& message = "") {
  if (text.empty()) throw AssertionError(message);
}

inline void Assert(const std::string& text, const std::string& message = "") {
  if (text.empty()) throw AssertionError(message);
}

}  // namespace quillfen::util
