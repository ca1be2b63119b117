/*
 * Evaluates a formula while reading it, without building a tree. evaluate() makes a parser for one
 * use, whose methods call each other by binding strength: sum() takes its terms from product(),
 * product() its factors from unary(), and unary() its operand from atom(), which goes back to
 * sum() for parentheses and function arguments. They share one read position that only moves
 * forward, and a failure at any depth leaves through fail() as an exception.
 */
#include "Expression.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

class Parser {
 public:
  Parser(std::string_view text, const ExpressionContext& context) : _s(text), _c(context) {}

  double parse() {
    double v = sum();
    skip();
    // The whole text must be used up: for "2 3", sum() returns 2 and stops at the 3, which is
    // reported here instead of being ignored.
    if (_i != _s.size()) fail("unexpected '" + std::string(1, _s[_i]) + "'");
    return v;
  }

 private:
  // A view and a reference, not copies, so the text and the context must outlive the parser.
  std::string_view _s;
  const ExpressionContext& _c;
  std::size_t _i = 0;

  [[noreturn]] void fail(const std::string& why) const {
    throw std::invalid_argument("cannot read the number \"" + std::string(_s) + "\": " + why);
  }
  void skip() {
    while (_i < _s.size() && (_s[_i] == ' ' || _s[_i] == '\t')) ++_i;
  }
  bool eat(char c) {
    skip();
    if (_i < _s.size() && _s[_i] == c) {
      ++_i;
      return true;
    }
    return false;
  }
  double sum() {
    double v = product();
    for (;;) {
      // Each term is folded into v as it arrives, so the operators group from the left: "10-4-3"
      // becomes 6, then 3.
      if (eat('+'))
        v += product();
      else if (eat('-'))
        v -= product();
      else
        return v;
    }
  }
  double product() {
    double v = unary();
    for (;;) {
      if (eat('*')) {
        v *= unary();
      } else if (eat('/')) {
        double d = unary();
        if (d == 0) fail("division by zero");
        v /= d;
      } else if (eat('%')) {
        double d = unary();
        if (d == 0) fail("division by zero");
        // fmod keeps the sign of the left operand, so "-7%3" gives -1, not 2.
        v = std::fmod(v, d);
      } else {
        return v;
      }
    }
  }
  double unary() {
    // Calling itself accepts repeated signs and a sign after an operator, as in "2*-3".
    if (eat('-')) return -unary();
    if (eat('+')) return unary();
    return atom();
  }
  double atom() {
    skip();
    if (_i >= _s.size()) fail("it ends too early");
    if (eat('(')) {
      double v = sum();
      if (!eat(')')) fail("a ')' is missing");
      return v;
    }
    const char c = _s[_i];
    if ((c >= '0' && c <= '9') || c == '.') {
      double v = 0;
      // from_chars does not depend on the locale and also takes exponents, so "1e3" is 1000. A
      // lone "." or a value outside the range of double ends in "bad number".
      auto [end, ec] = std::from_chars(_s.data() + _i, _s.data() + _s.size(), v);
      if (ec != std::errc()) fail("bad number");
      _i = std::size_t(end - _s.data());
      return v;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
      std::size_t start = _i;
      while (_i < _s.size() && ((_s[_i] >= 'a' && _s[_i] <= 'z') || (_s[_i] >= 'A' && _s[_i] <= 'Z') ||
                                (_s[_i] >= '0' && _s[_i] <= '9') || _s[_i] == '_'))
        ++_i;
      std::string_view name = _s.substr(start, _i - start);
      // The parenthesis alone decides between function and variable, even after blanks, so "w (2)"
      // looks for a function w and never asks the context for a variable.
      if (eat('(')) return call(name);
      if (_c.variable)
        if (auto v = _c.variable(name)) return *v;
      fail("unknown name '" + std::string(name) + "'");
    }
    fail("unexpected '" + std::string(1, c) + "'");
  }
  double call(std::string_view name) {
    std::vector<double> args;
    if (!eat(')')) {
      do args.push_back(sum());
      while (eat(','));
      if (!eat(')')) fail("a ')' is missing after the arguments of " + std::string(name));
    }
    auto need = [&](std::size_t n) {
      if (args.size() != n) fail(std::string(name) + " takes " + std::to_string(n) + " argument(s)");
    };
    constexpr double kDegree = 3.14159265358979323846 / 180;
    if (name == "min" || name == "max") {
      if (args.empty()) fail(std::string(name) + " needs arguments");
      double v = args[0];
      for (double a : args) v = name == "min" ? std::min(v, a) : std::max(v, a);
      return v;
    }
    if (name == "abs") return need(1), std::fabs(args[0]);
    if (name == "floor") return need(1), std::floor(args[0]);
    if (name == "round") return need(1), std::round(args[0]);
    // A negative argument counts as 0, so the result is never NaN for it.
    if (name == "sqrt") return need(1), std::sqrt(std::max(0.0, args[0]));
    if (name == "sin") return need(1), std::sin(args[0] * kDegree);
    if (name == "cos") return need(1), std::cos(args[0] * kDegree);
    if (name == "rnd") {
      need(1);
      if (!_c.random) fail("rnd is not available here");
      return _c.random(args[0]);
    }
    fail("unknown function '" + std::string(name) + "'");
  }
};

}  // namespace

double evaluate(std::string_view text, const ExpressionContext& context) { return Parser(text, context).parse(); }

}  // namespace artgen
