// Playtest script parsing.
#include "engine/playtest/script.h"

#include <algorithm>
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

// Writes out even when it returns false, so a caller must test the result before using the value.
bool toNumber(const std::string& s, double& out) {
  // strtod on an empty string stops at once on the terminating zero, which the test below would
  // accept as the number 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The end pointer must have reached the terminating zero, so "12px" fails although strtod reads
  // 12 from it.
  return end && *end == 0 && std::isfinite(out) && std::fabs(out) <= kMaxMagnitude;
}

// A whole number within int's range (a loop may run up to the largest int).
bool toInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // Goes through double, so "3.0" and "1e3" count as whole numbers while "0.5" does not. The range
  // is tested before the cast because converting a double outside int's range is undefined.
  // kMaxMagnitude is not applied: 2147483647 passes here though toNumber would refuse it.
  if (!end || *end != 0 || !std::isfinite(d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
  out = static_cast<int>(d);
  return true;
}

bool isBool(const std::string& s) { return s == "true" || s == "false"; }

// "#RRGGBBAA": eight hexadecimal digits after '#'.
bool isColour(const std::string& s) {
  if (s.size() != 9 || s[0] != '#') return false;
  // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can be.
  for (size_t k = 1; k < s.size(); ++k)
    if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
  return true;
}

// Eats one "/part" per pass until nothing is left, appending to out.steps. It relies on
// parseSelector having set out.text, which the messages quote. Text left straight after a ")" with
// no slash is caught here too.
bool parseSteps(std::string_view rest, Selector& out, std::string& error) {
  while (!rest.empty()) {
    if (rest[0] != '/') {
      error = "selector " + out.text + ": expected '/' before \"" + std::string(rest) + "\"";
      return false;
    }
    rest.remove_prefix(1);
    size_t slash = rest.find('/');
    std::string part(rest.substr(0, slash));
    // The remainder keeps its leading slash so that the next pass can test for it. From "/[0]/[3]"
    // the first pass takes the part "[0]" and leaves "/[3]".
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    Selector::Step st;
    if (part == "..") {
      st.kind = Selector::Step::Kind::Parent;
    } else if (part.size() >= 3 && part.front() == '[' && part.back() == ']') {
      st.kind = Selector::Step::Kind::Index;
      // Brackets with something between them are read as an index, so "[x]" is an error and not a
      // child name. A bare "[]" is too short for this branch and becomes a name.
      if (!toInt(part.substr(1, part.size() - 2), st.index) || st.index < 0) {
        error = "selector " + out.text + ": bad child index " + part;
        return false;
      }
    } else if (!part.empty()) {
      st.kind = Selector::Step::Kind::Name;
      st.name = part;
    } else {
      // Reached by a doubled or trailing slash, as in "#Hand/".
      error = "selector " + out.text + ": empty step";
      return false;
    }
    out.steps.push_back(std::move(st));
  }
  return true;
}

}  // namespace

// Walks the line once, one character at a time. When quoted is given it stays parallel to words:
// entry k tells whether some part of word k stood in quotes, which the words themselves no longer
// show.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>* quoted) {
  words.clear();
  if (quoted) quoted->clear();
  std::string cur;
  // have records that a word has begun even if cur is still empty. That is how "" yields an empty
  // word instead of vanishing.
  bool inQuote = false, have = false, wasQuoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Inside quotes spaces and '#' are ordinary characters, and there is no escape for a quote.
    if (inQuote) {
      if (c == '"') inQuote = false;
      else cur += c;
      continue;
    }
    // Applies just where a word would begin, so the '#' in a#b is kept as part of the word.
    if (c == '#' && !have) {
      // A word that starts with '#' is a tag selector or a colour, unless it is the first
      // thing on the line or follows whitespace and nothing else on the line is a command.
      // Comments are '#' at the start of a line or after whitespace followed by a space.
      if (words.empty() || i + 1 >= line.size() || line[i + 1] == ' ' || line[i + 1] == '#') break;
    }
    if (c == '"') {
      // A quote need not start a word: a"b c"d becomes the single word ab cd.
      inQuote = true;
      have = true;
      wasQuoted = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // Without this test a run of spaces would produce empty words. '\r' counts as a space
      // because getline leaves it at the end of lines written with CRLF.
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
  // The last word has no space after it to push it, so it is added here.
  if (have) {
    words.push_back(cur);
    if (quoted) quoted->push_back(wasQuoted);
  }
  return true;
}

// Reads one word, chooses the kind of start from its first character, then hands what follows the
// start to parseSteps. Names are copied out of the views, so the result does not depend on words
// afterwards.
bool parseSelector(const std::vector<std::string>& words, size_t& i, Selector& out, std::string& error) {
  if (i >= words.size()) {
    error = "a selector is missing";
    return false;
  }
  const std::string& w = words[i];
  out = Selector{};
  // Set before anything can fail in parseSteps, and kept for messages when the selector is
  // resolved at run time.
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
    // For "#Hand/[0]" the slash is at 5, so four characters from 1 give "Hand" and the rest is
    // "/[0]".
    out.name = std::string(s.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
    rest = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
  } else if (s[0] == '@') {
    out.start = Selector::Start::Button;
    size_t paren = s.find('(');
    size_t slash = s.find('/');
    // A parenthesis opens an argument if it comes before the first slash; in "@Go/Child(1)" it
    // belongs to the child's name. The argument itself may contain a slash, since the steps start
    // after the ")".
    if (paren != std::string_view::npos && (slash == std::string_view::npos || paren < slash)) {
      size_t close = s.find(')', paren);
      if (close == std::string_view::npos) {
        error = "selector " + w + ": missing ')'";
        return false;
      }
      out.name = std::string(s.substr(1, paren - 1));
      // Kept apart from arg so that "@Go()" asks for an empty argument while "@Go" accepts a
      // binding whatever its argument is.
      out.hasArg = true;
      out.arg = std::string(s.substr(paren + 1, close - paren - 1));
      rest = s.substr(close + 1);
    } else {
      out.name = std::string(s.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
      rest = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
    }
  } else if (s[0] == '/') {
    out.start = Selector::Start::Root;
    // The search starts at 1 to skip the slash that marks a root: "/Canvas/Panel" gives the name
    // "Canvas" and the rest "/Panel".
    size_t slash = s.find('/', 1);
    out.name = std::string(s.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
    rest = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
  } else {
    size_t slash = s.find('/');
    // The dot is looked for in the head alone, so a dot in a later step's name does not turn a
    // class selector into a field selector.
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
        // The closing bracket must be tested first: it guarantees that size - br - 2 does not wrap
        // below zero. For "list[2]" br is 4 and the size 7, leaving one character, "2".
        if (field.back() != ']' || !toInt(std::string(field.substr(br + 1, field.size() - br - 2)), out.fieldIndex) ||
            out.fieldIndex < 0) {
          error = "selector " + w + ": bad list index";
          return false;
        }
        // Drops the index from the name, as the field is looked up without it. With no brackets
        // fieldIndex stays -1, which stands for the field as a whole.
        field = field.substr(0, br);
      }
      out.field = std::string(field);
    }
  }
  // Catches the starts with no name in one place, such as "/", "@/x" and ".field".
  if (out.name.empty()) {
    error = "selector " + w + ": nothing to start from";
    return false;
  }
  if (!parseSteps(rest, out, error)) return false;
  ++i;
  // The picture pixel is written as three separate words, so i moves four places in all for "#Hand
  // pixel 3 4". Callers depend on i to find what comes next, such as "to" in a drag.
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

namespace {

// label X Y "TEXT" | label X Y colour #RRGGBBAA [TOL] | label X Y hidden | label X Y shown
bool labelArgsOk(const std::vector<std::string>& a, std::string& error) {
  int x, y;
  double tol;
  const char* form = "expect label X Y \"TEXT\" | colour #RRGGBBAA [TOL] | hidden | shown";
  // The comma expression stores the message and then returns false; the same idiom is used through
  // the check parsers below.
  if (a.size() < 3 || !toInt(a[0], x) || !toInt(a[1], y)) return error = form, false;
  // Quotes are already removed, so a text, hidden and shown look alike here and one word of
  // whatever content passes.
  if (a[2] != "colour") return a.size() == 3 || (error = form, false);
  if (a.size() < 4 || a.size() > 5 || !isColour(a[3])) return error = form, false;
  if (a.size() == 5 && (!toNumber(a[4], tol) || tol < 0 || tol > 255))
    return error = "expect label: the tolerance is in colour levels, 0 to 255", false;
  return true;
}

// Decides whether parseCheck reads a selector before the values. A name added here also needs its
// own branch in nodeCheckArgsOk, or its values are held to the rules for pixel.
bool isNodeCheck(const std::string& w) {
  for (const char* k : {"active", "exists", "children", "tweens", "text", "sprite", "scale", "scaley", "alpha", "position", "pixel"})
    if (w == k) return true;
  return false;
}

// The values after a node check's selector.
bool nodeCheckArgsOk(const std::string& w, const std::vector<std::string>& a, std::string& error) {
  double d;
  // Checks the values in [from, to) that are present, so an optional tolerance may be left out,
  // and names the offending word.
  auto numbers = [&](size_t from, size_t to) {
    for (size_t k = from; k < std::min(to, a.size()); ++k)
      if (!toNumber(a[k], d)) return error = "expect " + w + ": \"" + a[k] + "\" is not a number", false;
    return true;
  };
  if (w == "active" || w == "exists")
    return (a.size() == 1 && isBool(a[0])) || (error = "expect " + w + " SEL true|false", false);
  if (w == "children" || w == "tweens")
    return (a.size() == 1 && toNumber(a[0], d)) || (error = "expect " + w + " SEL N", false);
  if (w == "text" || w == "sprite") return a.size() == 1 || (error = "expect " + w + " SEL \"...\"", false);
  if (w == "scale" || w == "scaley" || w == "alpha") {
    if (a.empty() || a.size() > 2 || !toNumber(a[0], d)) return error = "expect " + w + " SEL VALUE [TOL]", false;
    return numbers(0, 2);
  }
  if (w == "position") {
    if (a.size() < 2 || a.size() > 3 || !toNumber(a[0], d) || !toNumber(a[1], d))
      return error = "expect position SEL X Y [TOL]", false;
    return numbers(0, 3);
  }
  // pixel
  if (a.size() < 3 || a.size() > 4 || !toNumber(a[0], d) || !toNumber(a[1], d) || !isColour(a[2]))
    return error = "expect pixel SEL X Y \"#RRGGBBAA\" [TOL]", false;
  // A pixel's tolerance is in colour levels, like the colour itself; past 255 it would let
  // any colour pass.
  if (a.size() == 4 && (!toNumber(a[3], d) || d < 0 || d > 255))
    return error = "expect pixel: the tolerance is in colour levels, 0 to 255", false;
  return true;
}

}  // namespace

// Checks the shape of a check, not its truth: names are not looked up, and the values stay as text
// in out.args. Words from i onward all belong to the check, so the caller must first cut off a
// tail such as a timeout.
bool parseCheck(const std::vector<std::string>& words, size_t i, Check& out, std::string& error) {
  out = Check{};
  if (i >= words.size()) {
    error = "a check is missing";
    return false;
  }
  out.what = words[i++];
  // Joins the check's words for messages, starting at what. i has already moved on, so the first
  // word, at i - 1, gets no space before it.
  for (size_t k = i - 1; k < words.size(); ++k) out.text += (k + 1 > i ? " " : "") + words[k];
  // Guards the minimum number of values; a limit on extra ones is a separate test after rest().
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
  if (w == "volume") {
    // volume "path" V [TOL]
    double d;
    rest();
    if (out.args.size() < 2 || out.args.size() > 3 || !toNumber(out.args[1], d) ||
        (out.args.size() == 3 && !toNumber(out.args[2], d)))
      return error = "expect volume \"path\" VOLUME [TOL]", false;
    return true;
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
    rest();
    return labelArgsOk(out.args, error);
  }
  // parseSelector moves i past the selector and its optional pixel, so args gets just the values:
  // "scale #Hand 1.5 0.1" leaves "1.5" and "0.1".
  if (isNodeCheck(w)) {
    Selector sel;
    if (!parseSelector(words, i, sel, error)) return false;
    out.sel = sel;
    rest();
    return nodeCheckArgsOk(w, out.args, error);
  }
  error = "unknown check \"" + w + "\"";
  return false;
}

namespace {

// One command line being parsed: its words, the command being filled in, the error, and the
// readers of the numbers a command takes. Each verb has its own small parser below.
struct CommandParser {
  // These are references to parseCommand's arguments, so a parser lives no longer than that call.
  const std::vector<std::string>& words;
  Command& out;
  std::string& error;

  size_t count() const { return words.size(); }
  const std::string& verb() const { return out.verb; }
  // Always returns false, so a parser can report and leave in one expression.
  bool fail(const std::string& why) {
    error = why;
    return false;
  }

  bool number(size_t k, double& dst, const char* what) {
    // The bounds test lets callers pass an index past the end; a missing number then gives the
    // same message as a malformed one.
    if (k < count() && toNumber(words[k], dst)) return true;
    return fail(verb() + ": " + what + " must be a number from -1e9 to 1e9");
  }
  // Times (wait, timeout, over) are seconds of game time from 0 to an hour.
  bool seconds(size_t k, double& dst, const char* what) {
    if (!number(k, dst, what)) return false;
    if (dst >= 0 && dst <= kMaxScriptSeconds) return true;
    return fail(verb() + " takes " + what + " from 0 to " + std::to_string(static_cast<int>(kMaxScriptSeconds)) + " seconds");
  }
  bool selector(size_t& i, std::optional<Selector>& dst) {
    Selector s;
    if (!parseSelector(words, i, s, error)) return false;
    dst = std::move(s);
    return true;
  }
  // "over S" and, for drag, "hold", in any order after the selectors.
  bool overTail(size_t k) {
    // With nothing left the loop does not run and over stays -1, the default. If "over" is
    // repeated, the last one wins.
    while (k < count()) {
      if (words[k] == "over") {
        if (!seconds(k + 1, out.over, "a time after 'over'")) return false;
        k += 2;
      } else if (words[k] == "hold" && verb() == "drag") {
        out.hold = true;
        ++k;
      } else {
        return fail(verb() + ": unexpected \"" + words[k] + "\"");
      }
    }
    return true;
  }
};

// frames N, wheel N
bool parseCount(CommandParser& p) {
  if (p.count() != 2) return p.fail(p.verb() + " takes one number");
  if (!p.number(1, p.out.number, "its value")) return false;
  double n = p.out.number;
  // The extra limits are for frames; a wheel value may be negative or fractional.
  if (p.verb() == "frames" && (n < 0 || n > kMaxScriptFrames || n != std::floor(n)))
    return p.fail("frames takes a whole number from 0 to " + std::to_string(kMaxScriptFrames));
  return true;
}

bool parseWait(CommandParser& p) {
  if (p.count() != 2) return p.fail("wait takes one number");
  return p.seconds(1, p.out.number, "a time");
}

// until CHECK [timeout S], if CHECK, expect CHECK
bool parseChecking(CommandParser& p) {
  // Works on a copy because the timeout words must be removed before the check is parsed, or they
  // would be taken as its values. "until active #Door true timeout 5" is cut to its first four
  // words. "until timeout 5" is cut to one, and parseCheck then reports a missing check.
  std::vector<std::string> w = p.words;
  size_t n = p.count();
  if (p.verb() == "until" && n >= 3 && p.words[n - 2] == "timeout") {
    if (!p.seconds(n - 1, p.out.timeout, "a timeout")) return false;
    w.resize(n - 2);
  }
  Check c;
  if (!parseCheck(w, 1, c, p.error)) return false;
  p.out.check = std::move(c);
  return true;
}

bool parseLoad(CommandParser& p) { return p.count() == 2 || p.fail("load takes a scene name or build index"); }

bool parseKey(CommandParser& p) {
  static const char* keys[] = {"back", "1", "2", "3", "4", "5"};
  if (p.count() != 2) return p.fail("key takes one key");
  for (auto k : keys)
    if (p.words[1] == k) return true;
  return p.fail("key: unknown key \"" + p.words[1] + "\" (back, 1 … 5)");
}

// tap each CLASS.FIELD: every node of a list field, in order
bool parseTapEach(CommandParser& p) {
  size_t i = 2;
  if (!p.selector(i, p.out.sel)) return false;
  const Selector& s = *p.out.sel;
  // A list field stands alone: an index, steps or a pixel would each pick a single place. Whether
  // the field really holds a list is known only when the script runs, in listSelectors.
  if (s.start != Selector::Start::ClassField || s.fieldIndex >= 0 || !s.steps.empty() || s.hasPixel)
    return p.fail("tap each takes a list field, CLASS.FIELD");
  if (i != p.count()) return p.fail("tap each: unexpected \"" + p.words[i] + "\"");
  p.out.each = true;
  return true;
}

// tap SEL, press SEL, print SEL
bool parseOneSelector(CommandParser& p) {
  // The word "each" right after tap selects the list form, so it is not read there as a class
  // name.
  if (p.verb() == "tap" && p.count() > 1 && p.words[1] == "each") return parseTapEach(p);
  size_t i = 1;
  if (!p.selector(i, p.out.sel)) return false;
  return i == p.count() || p.fail(p.verb() + ": unexpected \"" + p.words[i] + "\"");
}

bool parseMoveto(CommandParser& p) {
  size_t i = 1;
  return p.selector(i, p.out.sel) && p.overTail(i);
}

bool parseDrag(CommandParser& p) {
  size_t i = 1;
  if (!p.selector(i, p.out.sel)) return false;
  // The first selector has moved i past its own pixel words, so "to" is expected at i: word 2 in
  // "drag #A to #B", word 5 in "drag #A pixel 3 4 to #B".
  if (i >= p.count() || p.words[i] != "to") return p.fail("drag SEL to SEL [over S] [hold]");
  ++i;
  return p.selector(i, p.out.sel2) && p.overTail(i);
}

bool parsePinch(CommandParser& p) {
  size_t i = 1;
  if (!p.selector(i, p.out.sel)) return false;
  if (i >= p.count() || p.words[i] != "by") return p.fail("pinch SEL by PIXELS [over S]");
  // The pixel count may be negative. overTail refuses "hold" here because the verb is not drag.
  return p.number(i + 1, p.out.number, "the pixels") && p.overTail(i + 2);
}

bool parseSet(CommandParser& p) { return (p.count() == 4 && p.words[1] == "pref") || p.fail("set pref KEY VALUE"); }

// release, mark, end
bool parseBare(CommandParser& p) { return p.count() == 1 || p.fail(p.verb() + " takes nothing"); }

bool parseScreenshot(CommandParser& p) { return p.count() == 2 || p.fail("screenshot takes a file name"); }

// for VAR in A..B
bool parseFor(CommandParser& p) {
  const auto& w = p.words;
  Command& out = p.out;
  if (p.count() != 4 || w[2] != "in") return p.fail("for VAR in A..B");
  out.var = w[1];
  size_t dots = w[3].find("..");
  // "0..3" splits at 1 into "0" and "3". "1...3" fails, since its second half ".3" is not whole.
  if (dots == std::string::npos || !toInt(w[3].substr(0, dots), out.from) || !toInt(w[3].substr(dots + 2), out.to))
    return p.fail("for: the range must be A..B with whole numbers");
  // Widened first, because the span can exceed int: the full int range holds 4294967296 values.
  // 0..99999 is exactly the limit and passes. A reversed range gives zero or less and passes too.
  if (static_cast<long long>(out.to) - out.from + 1 > kMaxLoopCount)
    return p.fail("for: a loop runs at most " + std::to_string(kMaxLoopCount) + " times");
  return true;
}

struct VerbParser {
  const char* verb;
  bool (*parse)(CommandParser&);
};
// The whole set of verbs: one that is not listed here is reported as unknown, whatever else
// handles it.
constexpr VerbParser kVerbParsers[] = {
    {"frames", parseCount},       {"wheel", parseCount},   {"wait", parseWait},         {"until", parseChecking},
    {"if", parseChecking},        {"expect", parseChecking}, {"load", parseLoad},       {"key", parseKey},
    {"tap", parseOneSelector},    {"press", parseOneSelector}, {"print", parseOneSelector}, {"moveto", parseMoveto},
    {"drag", parseDrag},          {"pinch", parsePinch},   {"set", parseSet},           {"release", parseBare},
    {"mark", parseBare},          {"end", parseBare},      {"screenshot", parseScreenshot}, {"for", parseFor},
};

}  // namespace

// Used on the lines of a script as it is parsed. The verb must be stored before the table is
// searched, because the parsers read it back from out to tell apart verbs that share a function.
bool parseCommand(const std::vector<std::string>& words, int line, Command& out, std::string& error) {
  out = Command{};
  out.line = line;
  if (words.empty()) {
    error = "empty line";
    return false;
  }
  out.verb = words[0];
  out.words.assign(words.begin() + 1, words.end());
  CommandParser p{words, out, error};
  for (const VerbParser& v : kVerbParsers)
    if (out.verb == v.verb) return v.parse(p);
  error = "unknown command \"" + out.verb + "\"";
  return false;
}

namespace {
std::string replaceVar(const std::string& w, const std::string& var, int value) {
  // Declares two strings, the key and the empty result. The key has at least the '$', so pos
  // advances on each match and the loop ends.
  std::string key = "$" + var, out;
  size_t pos = 0;
  for (;;) {
    size_t k = w.find(key, pos);
    if (k == std::string::npos) break;
    // Searching goes on in the original word, so inserted digits are not scanned again. With i at
    // 3, "Room.list[$i]" becomes "Room.list[3]".
    out += w.substr(pos, k - pos) + std::to_string(value);
    pos = k + key.size();
  }
  return out + w.substr(pos);
}
}  // namespace

// Returns a new tree and leaves the original as it was, so one body can be expanded again with the
// next value. Line numbers are carried over, so errors still point at the script.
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
  // The top of the stack is the list that receives the next line; the bottom is the script's own
  // list and is not popped. openedAt and vars have one entry per open block, so they stay one
  // shorter than the stack.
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
    // Blank and comment lines are dropped after being counted, so line numbers match the file.
    if (words.empty()) continue;
    // Check the line now, with every loop variable at its first value.
    Line probe{lineNo, words, {}};
    for (auto& [v, val] : vars)
      if (!v.empty()) probe = substitute(probe, v, val);
    Command c;
    std::string why;
    if (!parseCommand(probe.words, lineNo, c, why)) return fail(lineNo, why);
    if (c.verb == "end") {
      // A size of 1 means just the script's own list is left, so there is no block to close.
      if (stack.size() == 1) return fail(lineNo, "end without for or if");
      stack.pop_back();
      openedAt.pop_back();
      vars.pop_back();
      continue;
    }
    // Stores the words as written, not the probe, so that $VAR is still there for substitute to
    // fill in.
    stack.back()->push_back(Line{lineNo, words, {}});
    if (c.verb == "for" || c.verb == "if") {
      // The stack also holds the script's own list, so its size before the push is the depth the
      // new block will have. A block at depth 256 is accepted and one at 257 is refused.
      if (stack.size() > kMaxBlockDepth)
        return fail(lineNo, "blocks nested deeper than " + std::to_string(kMaxBlockDepth));
      if (c.verb == "for") vars.emplace_back(c.var, c.from);
      else vars.emplace_back("", 0);  // keeps the stack of scopes even
      // The pointer into the parent list stays valid while the block is open, because lines are
      // then added to the body and not to the parent, which therefore does not reallocate.
      stack.push_back(&stack.back()->back().body);
      openedAt.push_back(lineNo);
    }
  }
  // Names the innermost block left open, by the line that opened it.
  if (stack.size() > 1) return fail(openedAt.back(), "block not closed with end");
  return true;
}

}  // namespace gh::playtest
