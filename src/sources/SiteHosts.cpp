// Checking a configured host before it goes into a URL.
#include "sources/SiteHosts.h"

namespace spotsieve {

bool isValidHost(std::string_view host) {
  if (host.empty() || host.size() > kMaxHostChars) {
    return false;
  }
  for (const char c : host) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // "[" "]" and ":" let an IPv6 address or a port through.
    if (!letterOrDigit && c != '.' && c != '-' && c != '_' && c != ':' && c != '[' && c != ']') {
      return false;
    }
  }
  return true;
}

std::string validHostOr(std::string_view host, std::string_view fallback) {
  return std::string(isValidHost(host) ? host : fallback);
}

}  // namespace spotsieve
