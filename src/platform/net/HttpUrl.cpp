#include <cctype>

#include "platform/net/HttpClient.h"

namespace platform {

bool isHttpUrl(const std::string& url) {
  std::string lower;
  // Eight characters cover the longer prefix, and the cast keeps tolower() defined for bytes above
  // 127.
  for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
  std::size_t hostStart;
  if (lower.rfind("https://", 0) == 0) hostStart = 8;
  else if (lower.rfind("http://", 0) == 0) hostStart = 7;
  else return false;
  // A host must follow the scheme.
  return url.size() > hostStart && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

}  // namespace platform
