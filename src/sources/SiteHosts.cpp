// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a configured host before it goes into a URL.
#include "sources/SiteHosts.h"

#include <algorithm>
#include <charconv>

namespace spotsieve {

namespace {

// Upper bound for a port; isPort compares the parsed value against it.
constexpr int kMaxPort = 65535;

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

bool isAddressCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

// Empty text is refused here, so a host such as ":80", with nothing before the colon, fails both
// this check and the bracket check.
bool isHostName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isNameCharacter);
}

// At least three characters, so "[]" with nothing inside is refused. Only the characters between
// the brackets are checked, not how the address is put together.
bool isBracketedAddress(std::string_view text) {
  return text.size() >= 3 && text.front() == '[' && text.back() == ']' &&
         std::all_of(text.begin() + 1, text.end() - 1, isAddressCharacter);
}

bool isPort(std::string_view text) {
  // A first digit of 1 to 9 rules out "0", leading zeros and signs before parsing. Five digits at
  // most keep the value within int, and 65536 then fails the range check below.
  if (text.empty() || text.size() > 5 || text.front() < '1' || text.front() > '9') {
    return false;
  }
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return error == std::errc() && end == text.data() + text.size() && port <= kMaxPort;
}

}  // namespace

bool isValidHost(std::string_view host) {
  if (host.empty() || host.size() > kMaxHostChars) {
    return false;
  }
  std::string_view name = host;
  // The last ']' decides whether the last ':' separates a port. In "[::1]:8080" the colon follows
  // the bracket and splits off 8080. In "[::1]" every colon lies inside the brackets, so the whole
  // text is checked as an address.
  const std::size_t bracket = host.rfind(']');
  const std::size_t colon = host.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    if (!isPort(host.substr(colon + 1))) {
      return false;
    }
    name = host.substr(0, colon);
  }
  return isHostName(name) || isBracketedAddress(name);
}

namespace {

// Shared body of both hostOf overloads. Any role not listed in the switch falls through to the
// first host.
template <class Hosts>
auto& hostIn(Hosts& hosts, SiteRole role) {
  switch (role) {
    case SiteRole::kSecond:
      return hosts.second;
    case SiteRole::kSecondStart:
      return hosts.secondStart;
    case SiteRole::kFirst:
      break;
  }
  return hosts.first;
}

}  // namespace

std::string& hostOf(SiteHosts& hosts, SiteRole role) {
  return hostIn(hosts, role);
}

const std::string& hostOf(const SiteHosts& hosts, SiteRole role) {
  return hostIn(hosts, role);
}

std::string_view builtInHost(SiteRole role) {
  switch (role) {
    case SiteRole::kSecond:
      return kSecondSiteHost;
    case SiteRole::kSecondStart:
      return kSecondSiteAltHost;
    case SiteRole::kFirst:
      break;
  }
  return kFirstSiteHost;
}

bool isPlaceholderHost(std::string_view host) {
  return host == kFirstSiteHost || host == kSecondSiteHost || host == kSecondSiteAltHost;
}

std::string_view hostOfUrl(std::string_view url) {
  constexpr std::string_view kScheme = "://";
  const std::size_t scheme = url.find(kScheme);
  if (scheme != std::string_view::npos) {
    url.remove_prefix(scheme + kScheme.size());
  }
  return url.substr(0, url.find('/'));
}

// Returns an owned copy of whichever view was chosen, so the result does not depend on either
// argument's lifetime.
std::string validHostOr(std::string_view host, std::string_view fallback) {
  return std::string(isValidHost(host) ? host : fallback);
}

}  // namespace spotsieve
