/*
 * Turns the locale variables into a list of distinct language codes, in the order found.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/system/SystemServices.h"

namespace platform {
namespace {
// "pt_BR.UTF-8@euro" -> "pt-br"; "C" and "POSIX" -> "".
std::string normalise(std::string v) {
  if (auto at = v.find_first_of(".@"); at != std::string::npos) v.resize(at);
  if (v == "C" || v == "POSIX") return "";
  // The cast is needed because tolower() does not accept the negative values a plain char may
  // hold.
  for (auto& c : v) c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return v;
}
}  // namespace

std::vector<std::string> languagesFromEnvironment() {
  std::vector<std::string> out;
  auto add = [&](const std::string& v) {
    std::string n = normalise(v);
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  };
  // LANGUAGE is a colon-separated list and goes first: "de:en_US" with LANG=en_US.UTF-8 gives
  // "de", "en-us", the second "en-us" being dropped.
  if (const char* l = std::getenv("LANGUAGE")) {
    std::stringstream ss(l);
    std::string part;
    while (std::getline(ss, part, ':')) add(part);
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var)) add(v);
  if (out.empty()) out.push_back("en");
  return out;
}

}  // namespace platform
