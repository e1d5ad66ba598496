// Playtest script parsing.
#include "engine/playtest/script.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace gh::playtest {
namespace {

// Numbers a script may write: finite, and no larger than any position, size, count or time a
// script means. "nan", "inf" and 1e300 are refused here rather than becoming something else.
constexpr double kMaxMagnitude = 1e9;

bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == 0 && std::isfinite(out) && std::fabs(out) <= kMaxMagnitude;
}

// A whole number within int's range (a loop may run up to the largest int).
bool toInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (!end || *end != 0 || !std::isfinite(d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
  out = static_cast<int>(d);
  return true;
}

bool isBool(const std::string& s) { return s == "true" || s == "false"; }

// "#RRGGBBAA": eight hexadecimal digits after '#'.
bool isColour(const std::string& s) {
  if (s.size() != 9 || s[0] != '#') return false;
  for (size_t k = 1; k < s.size(); ++k)
    if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
  return true;
}

bool parseSteps(std::string_view rest, Selector& out, std::string& error) {
  while (!rest.empty()) {
    if (rest[0] != '/') {
      error = "selector " + out.text + ": expected '/' before \"" + std::string(rest) + "\"";
      return false;
    }
    rest.remove_prefix(1);
    size_t slash = rest.find('/');
    std::string part(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    Selector::Step st;
    if (part == "..") {
      st.kind = Selector::Step::Kind::Parent;
    } else if (part.size() >= 3 && part.front() == '[' && part.back() == ']') {
      st.kind = Selector::Step::Kind::Index;
      if (!toInt(part.substr(1, part.size() - 2), st.index) || st.index < 0) {
        error = "selector " + out.text + ": bad child index " + part;
        return false;
      }
    } else if (!part.empty()) {
      st.kind = Selector::Step::Kind::Name;
      st.name = part;
    } else {
      error = "selector " + out.text + ": empty step";
      return false;
    }
    out.steps.push_back(std::move(st));
  }
  return true;
}

}  // namespace

bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>* quoted) {
  words.clear();
  if (quoted) quoted->clear();
  std::string cur;
  bool inQuote = false, have = false, wasQuoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuote) {
      if (c == '"') inQuote = false;
      else cur += c;
      continue;
    }
    if (c == '#' && !have) {
      // A word that starts with '#' is a tag selector or a colour, unless it is the first
      // thing on the line or follows whitespace and nothing else on the line is a command.
      // Comments are '#' at the start of a line or after whitespace followed by a space.
      if (words.empty() || i + 1 >= line.size() || line[i + 1] == ' ' || line[i + 1] == '#') break;
    }
    if (c == '"') {
      inQuote = true;
      have = true;
      wasQuoted = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (have) {
        words.push_back(cur);
        if (quoted) quoted->push_back(wasQuoted);
      }
      cur.clear();
      have = false;
      wasQuoted = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (inQuote) return false;
  if (have) {
    words.push_back(cur);
    if (quoted) quoted->push_back(wasQuoted);
  }
  return true;
}

bool parseSelector(const std::vector<std::string>& words, size_t& i, Selector& out, std::string& error) {
  if (i >= words.size()) {
    error = "a selector is missing";
    return false;
  }
  const std::string& w = words[i];
  out = Selector{};
  out.text = w;
  std::string_view s = w;
  std::string_view rest;
  if (s.empty()) {
    error = "empty selector";
    return false;
  }
  if (s[0] == '#') {
    size_t slash = s.find('/');
    out.start = Selector::Start::Tag;
    out.name = std::string(s.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
    rest = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
  } else if (s[0] == '@') {
    out.start = Selector::Start::Button;
    size_t paren = s.find('(');
    size_t slash = s.find('/');
    if (paren != std::string_view::npos && (slash == std::string_view::npos || paren < slash)) {
      size_t close = s.find(')', paren);
      if (close == std::string_view::npos) {
        error = "selector " + w + ": missing ')'";
        return false;
      }
      out.name = std::string(s.substr(1, paren - 1));
      out.hasArg = true;
      out.arg = std::string(s.substr(paren + 1, close - paren - 1));
      rest = s.substr(close + 1);
    } else {
      out.name = std::string(s.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
      rest = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
    }
  } else if (s[0] == '/') {
    out.start = Selector::Start::Root;
    size_t slash = s.find('/', 1);
    out.name = std::string(s.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
    rest = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
  } else {
    size_t slash = s.find('/');
    std::string_view head = s.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
    size_t dot = head.find('.');
    if (dot == std::string_view::npos) {
      out.start = Selector::Start::Class;
      out.name = std::string(head);
    } else {
      out.start = Selector::Start::ClassField;
      out.name = std::string(head.substr(0, dot));
      std::string_view field = head.substr(dot + 1);
      size_t br = field.find('[');
      if (br != std::string_view::npos) {
        if (field.back() != ']' || !toInt(std::string(field.substr(br + 1, field.size() - br - 2)), out.fieldIndex) ||
            out.fieldIndex < 0) {
          error = "selector " + w + ": bad list index";
          return false;
        }
        field = field.substr(0, br);
      }
      out.field = std::string(field);
    }
  }
  if (out.name.empty()) {
    error = "selector " + w + ": nothing to start from";
    return false;
  }
  if (!parseSteps(rest, out, error)) return false;
  ++i;
  if (i < words.size() && words[i] == "pixel") {
    if (i + 2 >= words.size() || !toInt(words[i + 1], out.pixelX) || !toInt(words[i + 2], out.pixelY)) {
      error = "selector " + w + ": 'pixel' needs X and Y";
      return false;
    }
    out.hasPixel = true;
    i += 3;
  }
  return true;
}

bool parseCheck(const std::vector<std::string>& words, size_t i, Check& out, std::string& error) {
  out = Check{};
  if (i >= words.size()) {
    error = "a check is missing";
    return false;
  }
  out.what = words[i++];
  for (size_t k = i - 1; k < words.size(); ++k) out.text += (k + 1 > i ? " " : "") + words[k];
  auto need = [&](size_t n, const char* form) {
    if (words.size() - i < n) {
      error = std::string("expect ") + form;
      return false;
    }
    return true;
  };
  auto rest = [&]() {
    out.args.assign(words.begin() + static_cast<long>(i), words.end());
  };
  const std::string& w = out.what;
  if (w == "scene" || w == "sound" || w == "nosound" || w == "log") {
    if (!need(1, (w + " VALUE").c_str())) return false;
    rest();
    return out.args.size() == 1 || (error = "expect " + w + " takes one value", false);
  }
  if (w == "loaded" || w == "file") {
    if (!need(2, (w + " NAME true|false").c_str())) return false;
    rest();
    if (!isBool(out.args[1])) return error = "expect " + w + ": the second value must be true or false", false;
    return true;
  }
  if (w == "pref" || w == "global" || w == "field") {
    if (!need(2, (w + " NAME VALUE").c_str())) return false;
    rest();
    return out.args.size() == 2 || (error = "expect " + w + " takes a name and a value", false);
  }
  if (w == "label") {
    // label X Y "TEXT" | label X Y colour #RRGGBBAA [TOL] | label X Y hidden | label X Y shown
    rest();
    const auto& a = out.args;
    int x, y;
    double tol;
    const char* form = "expect label X Y \"TEXT\" | colour #RRGGBBAA [TOL] | hidden | shown";
    if (a.size() < 3 || !toInt(a[0], x) || !toInt(a[1], y)) return error = form, false;
    if (a[2] == "colour") {
      if (a.size() < 4 || a.size() > 5 || !isColour(a[3])) return error = form, false;
      if (a.size() == 5 && (!toNumber(a[4], tol) || tol < 0 || tol > 255))
        return error = "expect label: the tolerance is in colour levels, 0 to 255", false;
      return true;
    }
    return a.size() == 3 || (error = form, false);
  }
  if (w == "active" || w == "exists" || w == "children" || w == "text" || w == "sprite" || w == "scale" ||
      w == "scaley" || w == "alpha" || w == "position" || w == "pixel") {
    Selector sel;
    if (!parseSelector(words, i, sel, error)) return false;
    out.sel = sel;
    rest();
    double d;
    if ((w == "active" || w == "exists") && (out.args.size() != 1 || !isBool(out.args[0])))
      return error = "expect " + w + " SEL true|false", false;
    if (w == "children" && (out.args.size() != 1 || !toNumber(out.args[0], d)))
      return error = "expect children SEL N", false;
    if ((w == "text" || w == "sprite") && out.args.size() != 1) return error = "expect " + w + " SEL \"...\"", false;
    if ((w == "scale" || w == "scaley" || w == "alpha") &&
        (out.args.empty() || out.args.size() > 2 || !toNumber(out.args[0], d)))
      return error = "expect " + w + " SEL VALUE [TOL]", false;
    if (w == "position" && (out.args.size() < 2 || out.args.size() > 3 || !toNumber(out.args[0], d) ||
                            !toNumber(out.args[1], d)))
      return error = "expect position SEL X Y [TOL]", false;
    if (w == "pixel" && (out.args.size() < 3 || out.args.size() > 4 || !toNumber(out.args[0], d) ||
                         !toNumber(out.args[1], d) || !isColour(out.args[2])))
      return error = "expect pixel SEL X Y \"#RRGGBBAA\" [TOL]", false;
    for (size_t k = 0; k < out.args.size(); ++k) {
      bool numeric = (w == "scale" || w == "scaley" || w == "alpha" || w == "position") ||
                     (w == "pixel" && k != 2);
      if (numeric && !toNumber(out.args[k], d)) return error = "expect " + w + ": \"" + out.args[k] + "\" is not a number", false;
    }
    return true;
  }
  error = "unknown check \"" + w + "\"";
  return false;
}

bool parseCommand(const std::vector<std::string>& words, int line, Command& out, std::string& error) {
  out = Command{};
  out.line = line;
  if (words.empty()) {
    error = "empty line";
    return false;
  }
  out.verb = words[0];
  out.words.assign(words.begin() + 1, words.end());
  const std::string& v = out.verb;
  size_t n = words.size();
  size_t i = 1;
  auto number = [&](size_t k, double& dst, const char* what) {
    if (k >= n || !toNumber(words[k], dst)) {
      error = v + ": " + what + " must be a number from -1e9 to 1e9";
      return false;
    }
    return true;
  };
  // Times (wait, timeout, over) are seconds of game time from 0 to an hour.
  auto seconds = [&](size_t k, double& dst, const char* what) {
    if (!number(k, dst, what)) return false;
    if (dst < 0 || dst > kMaxScriptSeconds) {
      error = v + " takes " + what + " from 0 to " + std::to_string(static_cast<int>(kMaxScriptSeconds)) + " seconds";
      return false;
    }
    return true;
  };
  auto overTail = [&](size_t k) {
    while (k < n) {
      if (words[k] == "over") {
        if (!seconds(k + 1, out.over, "a time after 'over'")) return false;
        k += 2;
      } else if (words[k] == "hold" && v == "drag") {
        out.hold = true;
        ++k;
      } else {
        error = v + ": unexpected \"" + words[k] + "\"";
        return false;
      }
    }
    return true;
  };
  if (v == "frames" || v == "wheel") {
    if (n != 2) return error = v + " takes one number", false;
    if (!number(1, out.number, "its value")) return false;
    if (v == "frames" && (out.number < 0 || out.number > kMaxScriptFrames || out.number != std::floor(out.number)))
      return error = "frames takes a whole number from 0 to " + std::to_string(kMaxScriptFrames), false;
    return true;
  }
  if (v == "wait") {
    if (n != 2) return error = "wait takes one number", false;
    return seconds(1, out.number, "a time");
  }
  if (v == "until" || v == "if") {
    std::vector<std::string> w(words.begin(), words.end());
    if (v == "until" && n >= 3 && words[n - 2] == "timeout") {
      if (!seconds(n - 1, out.timeout, "a timeout")) return false;
      w.resize(n - 2);
    }
    Check c;
    if (!parseCheck(w, 1, c, error)) return false;
    out.check = c;
    return true;
  }
  if (v == "expect") {
    Check c;
    if (!parseCheck(words, 1, c, error)) return false;
    out.check = c;
    return true;
  }
  if (v == "load") {
    if (n != 2) return error = "load takes a scene name or build index", false;
    return true;
  }
  if (v == "key") {
    static const char* keys[] = {"back", "1", "2", "3", "4", "5"};
    if (n != 2) return error = "key takes one key", false;
    for (auto k : keys)
      if (words[1] == k) return true;
    return error = "key: unknown key \"" + words[1] + "\" (back, 1 … 5)", false;
  }
  if (v == "tap" && n > 1 && words[1] == "each") {
    Selector s;
    i = 2;
    if (!parseSelector(words, i, s, error)) return false;
    if (s.start != Selector::Start::ClassField || s.fieldIndex >= 0 || !s.steps.empty() || s.hasPixel)
      return error = "tap each takes a list field, CLASS.FIELD", false;
    if (i != n) return error = "tap each: unexpected \"" + words[i] + "\"", false;
    out.sel = s;
    out.each = true;
    return true;
  }
  if (v == "tap" || v == "press" || v == "print") {
    Selector s;
    if (!parseSelector(words, i, s, error)) return false;
    out.sel = s;
    if (i != n) return error = v + ": unexpected \"" + words[i] + "\"", false;
    return true;
  }
  if (v == "moveto") {
    Selector s;
    if (!parseSelector(words, i, s, error)) return false;
    out.sel = s;
    return overTail(i);
  }
  if (v == "drag") {
    Selector a, b;
    if (!parseSelector(words, i, a, error)) return false;
    if (i >= n || words[i] != "to") return error = "drag SEL to SEL [over S] [hold]", false;
    ++i;
    if (!parseSelector(words, i, b, error)) return false;
    out.sel = a;
    out.sel2 = b;
    return overTail(i);
  }
  if (v == "pinch") {
    Selector s;
    if (!parseSelector(words, i, s, error)) return false;
    out.sel = s;
    if (i >= n || words[i] != "by") return error = "pinch SEL by PIXELS [over S]", false;
    if (!number(i + 1, out.number, "the pixels")) return false;
    return overTail(i + 2);
  }
  if (v == "set") {
    if (n != 4 || words[1] != "pref") return error = "set pref KEY VALUE", false;
    return true;
  }
  if (v == "release" || v == "mark" || v == "end") {
    if (n != 1) return error = v + " takes nothing", false;
    return true;
  }
  if (v == "screenshot") {
    if (n != 2) return error = "screenshot takes a file name", false;
    return true;
  }
  if (v == "for") {
    // for VAR in A..B
    if (n != 4 || words[2] != "in") return error = "for VAR in A..B", false;
    out.var = words[1];
    size_t dots = words[3].find("..");
    if (dots == std::string::npos || !toInt(words[3].substr(0, dots), out.from) ||
        !toInt(words[3].substr(dots + 2), out.to))
      return error = "for: the range must be A..B with whole numbers", false;
    if (static_cast<long long>(out.to) - out.from + 1 > kMaxLoopCount)
      return error = "for: a loop runs at most " + std::to_string(kMaxLoopCount) + " times", false;
    return true;
  }
  error = "unknown command \"" + v + "\"";
  return false;
}

namespace {
std::string replaceVar(const std::string& w, const std::string& var, int value) {
  std::string key = "$" + var, out;
  size_t pos = 0;
  for (;;) {
    size_t k = w.find(key, pos);
    if (k == std::string::npos) break;
    out += w.substr(pos, k - pos) + std::to_string(value);
    pos = k + key.size();
  }
  return out + w.substr(pos);
}
}  // namespace

Line substitute(const Line& l, const std::string& var, int value) {
  Line out;
  out.line = l.line;
  for (auto& w : l.words) out.words.push_back(replaceVar(w, var, value));
  for (auto& b : l.body) out.body.push_back(substitute(b, var, value));
  return out;
}

bool parseScript(const std::string& file, const std::string& text, Script& out, std::string& error) {
  out = Script{};
  out.file = file;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  std::vector<std::vector<Line>*> stack{&out.lines};
  std::vector<int> openedAt;
  std::vector<std::pair<std::string, int>> vars;  // loop variables in scope, with a sample value
  auto fail = [&](int line, const std::string& why) {
    error = file + ":" + std::to_string(line) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::vector<std::string> words;
    if (!splitWords(raw, words)) return fail(lineNo, "unclosed quote");
    if (words.empty()) continue;
    // Check the line now, with every loop variable at its first value.
    Line probe{lineNo, words, {}};
    for (auto& [v, val] : vars)
      if (!v.empty()) probe = substitute(probe, v, val);
    Command c;
    std::string why;
    if (!parseCommand(probe.words, lineNo, c, why)) return fail(lineNo, why);
    if (c.verb == "end") {
      if (stack.size() == 1) return fail(lineNo, "end without for or if");
      stack.pop_back();
      openedAt.pop_back();
      vars.pop_back();
      continue;
    }
    stack.back()->push_back(Line{lineNo, words, {}});
    if (c.verb == "for" || c.verb == "if") {
      if (stack.size() > kMaxBlockDepth)
        return fail(lineNo, "blocks nested deeper than " + std::to_string(kMaxBlockDepth));
      if (c.verb == "for") vars.emplace_back(c.var, c.from);
      else vars.emplace_back("", 0);  // keeps the stack of scopes even
      stack.push_back(&stack.back()->back().body);
      openedAt.push_back(lineNo);
    }
  }
  if (stack.size() > 1) return fail(openedAt.back(), "block not closed with end");
  return true;
}

}  // namespace gh::playtest
