// Expression: the numbers of the art language. A value is a number or a small formula over the
// size of the box being drawn (w, h), loop counters and the like: "w/2", "h-12", "40+i*36",
// "min(w,h)*0.4". Operators + - * / % and parentheses; functions min, max, abs, floor, round,
// sqrt, sin and cos (degrees), and rnd(k), a fixed pseudo-random value in [0, 1) for the element
// being drawn. evaluate() throws std::invalid_argument with a readable reason for a formula it
// cannot read or a name it does not know.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace artgen {

struct ExpressionContext {
  std::function<std::optional<double>(std::string_view name)> variable;
  std::function<double(double k)> random;  // rnd(k)
};

double evaluate(std::string_view text, const ExpressionContext& context);

}  // namespace artgen
