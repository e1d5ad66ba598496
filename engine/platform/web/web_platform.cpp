/*
 * Adds a browser step to the desktop services: the base class does its work first and settles
 * success or failure, and only then is the page asked to act through the EM_JS bridges. A page
 * that declines a picture costs a log line, not the result, because the kept copy already exists.
 * Opening a link has no such fallback, so there the page's answer is the result.
 */
#include "engine/platform/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"

// The page's side: Module.glimmerhall, set up by web/pre.js. Each call checks that it is there,
// so the same program also runs under node (the playtests), where nothing is offered.
EM_JS(int, gh_web_open_url, (const char* url), {
  const g = Module['glimmerhall'];
  return g && g.openUrl ? (g.openUrl(UTF8ToString(url)) ? 1 : 0) : 0;
});

// The slice copies the bytes out of the program's memory, so the page may hold them after the
// caller's buffer is freed or the heap has grown.
EM_JS(int, gh_web_offer_file, (const uint8_t* data, int size, const char* name, const char* mime, int share,
                               const char* title, const char* text), {
  const g = Module['glimmerhall'];
  if (!g || !g.offerFile) return 0;
  const bytes = HEAPU8.slice(data, data + size);
  return g.offerFile(bytes, UTF8ToString(name), UTF8ToString(mime), share !== 0, UTF8ToString(title),
                     UTF8ToString(text)) ? 1 : 0;
});

namespace gh {

std::string mimeTypeOf(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Lower-cased so that "A.PNG" gives image/png; the unsigned char parameter keeps std::tolower
  // defined for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

bool WebApplication::launch(const std::string& url) {
  if (gh_web_open_url(url.c_str())) return true;
  logWarning("openURL: the browser did not open " + url);
  return false;
}

std::optional<std::filesystem::path> WebGallery::saveImage(std::string_view album, std::string_view fileName,
                                                           std::span<const uint8_t> bytes) {
  auto kept = DesktopGallery::saveImage(album, fileName, bytes);
  if (!kept) return kept;
  const std::string name = kept->filename().string();
  if (!gh_web_offer_file(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), mimeTypeOf(*kept).c_str(), 0,
                         "", ""))
    logWarning("gallery: the browser was not offered " + name + " as a download");
  return kept;
}

bool WebShareSheet::shareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) {
  if (!DesktopShareSheet::shareFile(file, subject, text)) return false;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string name = file.filename().string();
  const std::string s(subject), t(text);
  // No bytes means the file is empty or could not be opened again; either way the page is not
  // called.
  if (bytes.empty() || !gh_web_offer_file(bytes.data(), static_cast<int>(bytes.size()), name.c_str(),
                                          mimeTypeOf(file).c_str(), 1, s.c_str(), t.c_str())) {
    logWarning("share: the browser was not offered " + name);
  }
  // Still true when the page declined: the base call has already remembered the share and raised
  // shareCount(), so false would contradict lastShare().
  return true;
}

}  // namespace gh
