// Which addresses the game may hand to the system, and in what form.
//
// The game opens web pages (its social page, the store's page of an app), mail links, and the
// store app's own links ("market://details?id=<package>"). Anything else a scene or a setting
// might carry ("file:", "javascript:", an opener's command-line option, ...) is refused. On
// the desktop there is no store app, so a "market://details?..." link is opened as the
// store's web page "<store web root>/store/apps/details?...".
#pragma once
#include <string>
#include <string_view>

namespace gh {

struct UrlDecision {
  bool allowed = false;
  std::string url;     ///< what to open when allowed (a "market:" link already mapped)
  std::string reason;  ///< why it was refused
};

/// Checks `url` against the allowed schemes (https, http, mailto, market; letter case of the
/// scheme ignored). Refused as well: an empty address, one longer than 2048 bytes, one with
/// spaces or control characters (a real address has them percent-encoded), an http(s) address
/// without a host, a "market:" link other than "market://details?...", or one while
/// `storeWebRoot` (e.g. "https://store.example.com") is not an https address. A "mailto:"
/// link is one plain address ("name@host", nothing percent-encoded) with at most a
/// "?subject=..." (no other header, no encoded control character).
UrlDecision checkOpenableUrl(std::string_view url, std::string_view storeWebRoot);

/// The text with control characters shown as \n, \t, \xNN, so a refused address can be logged
/// on one line.
std::string printableForLog(std::string_view text);

}  // namespace gh
