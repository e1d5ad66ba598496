// The allow-list of URL schemes and the desktop mapping of store links.
#include "engine/platform/url_policy.h"

#include <cctype>
#include <cstdio>

#include "engine/core/text.h"

namespace gh {
namespace {

constexpr size_t kMaxUrlBytes = 2048;

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

UrlDecision refuse(std::string reason) { return {false, {}, std::move(reason)}; }

bool validScheme(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

// "//host..." with a non-empty host.
bool hasHost(std::string_view rest) {
  if (!startsWith(rest, "//")) return false;
  rest.remove_prefix(2);
  return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// "name@example.com": one address, nothing percent-encoded (an encoded comma would add a
// second recipient), a host of letters, digits, dots and hyphens.
bool validMailAddress(std::string_view a) {
  const size_t at = a.find('@');
  if (at == std::string_view::npos || at == 0 || a.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view local = a.substr(0, at), host = a.substr(at + 1);
  for (char c : local)
    if (!isAlnum(c) && std::string_view(".!$'*+_~-").find(c) == std::string_view::npos) return false;
  if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.') return false;
  for (char c : host)
    if (!isAlnum(c) && c != '.' && c != '-') return false;
  return true;
}

// "subject=...": the only header allowed; no second header ("&body=", "&attach=", "&cc="),
// no fragment, and no encoded control character (an encoded line break could start a header).
bool validMailQuery(std::string_view q) {
  constexpr std::string_view kSubject = "subject=";
  if (toLower(q.substr(0, kSubject.size())) != kSubject) return false;
  const std::string_view text = q.substr(kSubject.size());
  if (text.find_first_of("&#?") != std::string_view::npos) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return false;
    const int code = std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16);
    if (code < 0x20 || code == 0x7f) return false;
  }
  return true;
}

}  // namespace

UrlDecision checkOpenableUrl(std::string_view url, std::string_view storeWebRoot) {
  if (url.empty()) return refuse("empty address");
  if (url.size() > kMaxUrlBytes) return refuse("address too long");
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return refuse("spaces or control characters in the address");
  }
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || !validScheme(url.substr(0, colon))) return refuse("no scheme");
  const std::string scheme = toLower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);

  if (scheme == "https" || scheme == "http") {
    if (!hasHost(rest)) return refuse("no host");
    return {true, std::string(url), {}};
  }
  if (scheme == "mailto") {
    // One address and at most a subject: a link must not attach files or add recipients.
    if (rest.empty()) return refuse("no mail address");
    const size_t q = rest.find('?');
    if (!validMailAddress(rest.substr(0, q))) return refuse("not one plain mail address");
    if (q != std::string_view::npos && !validMailQuery(rest.substr(q + 1)))
      return refuse("a mail link may carry a subject only");
    return {true, std::string(url), {}};
  }
  if (scheme == "market") {
    constexpr std::string_view kDetails = "//details?";
    if (!startsWith(rest, kDetails) || rest.size() == kDetails.size()) return refuse("unsupported store link");
    std::string_view root = storeWebRoot;
    while (!root.empty() && root.back() == '/') root.remove_suffix(1);
    if (toLower(root.substr(0, 8)) != "https://") return refuse("no https store web address set for store links");
    // The mapped address must pass as a web address in its own right (a host, no spaces).
    UrlDecision web = checkOpenableUrl(std::string(root) + "/store/apps/details?" +
                                           std::string(rest.substr(kDetails.size())), {});
    if (!web.allowed) return refuse("store web address: " + web.reason);
    return web;
  }
  return refuse("scheme \"" + scheme + "\" is not allowed");
}

std::string printableForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else out += c;
  }
  return out;
}

}  // namespace gh
