// Playtest scripts: parsing. A script is a list of lines, each one command; `for` and `if`
// open blocks closed by `end`. Parsing checks every line up front, so a typo fails with its
// line number before the game has run a single frame.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gh::playtest {

/// A node selector: a start and a list of steps.
struct Selector {
  enum class Start { Tag, ClassField, Class, Root, Button };
  struct Step {
    enum class Kind { Index, Name, Parent } kind = Kind::Name;
    int index = 0;
    std::string name;
  };
  Start start = Start::Root;
  std::string name;       // tag, class, root name or method
  std::string field;      // CLASS.FIELD
  int fieldIndex = -1;    // CLASS.FIELD[k]
  bool hasArg = false;    // @Method(ARG)
  std::string arg;
  std::vector<Step> steps;
  std::string text;       // as written, for messages

  /// With `pixel X Y`: the centre of that pixel of the picture the node shows.
  bool hasPixel = false;
  int pixelX = 0, pixelY = 0;
};

/// A check of `expect`, `until` and `if`.
struct Check {
  std::string what;  // scene, loaded, pref, global, field, active, exists, children, text, sprite,
                     // scale, scaley, alpha, position, sound, nosound, log, pixel, label, file
  std::optional<Selector> sel;
  std::vector<std::string> args;  // the remaining words, unquoted
  std::string text;
};

/// Limits a script is held to, each checked when it is parsed (FILE:LINE: reason).
inline constexpr size_t kMaxBlockDepth = 256;          ///< for / if blocks inside each other
inline constexpr int kMaxScriptFrames = 1000000;       ///< frames N (about 4.6 hours)
inline constexpr double kMaxScriptSeconds = 3600;      ///< wait, timeout, over
inline constexpr long long kMaxLoopCount = 100000;     ///< times one for block runs
inline constexpr size_t kMaxScriptBytes = 16u << 20;   ///< a script file's size

/// One parsed command line. Lines inside `for` blocks are parsed again after $VAR is replaced.
struct Command {
  int line = 0;
  std::string verb;  // frames wait until load key tap press moveto release drag pinch wheel
                     // expect mark for if end screenshot print
  std::vector<std::string> words;  // the words after the verb, unquoted
  std::optional<Selector> sel, sel2;
  std::optional<Check> check;
  double number = 0;    // frames N, wait S, wheel N, pinch PIXELS
  double over = -1;     // moveto / drag / pinch "over S"; -1 = default
  double timeout = 10;  // until ... timeout S
  bool hold = false;    // drag ... hold
  bool each = false;    // tap each CLASS.FIELD: every node of a list field, in order
  std::string var;      // for VAR in A..B
  int from = 0, to = 0;
};

/// A line of the script with the block it opens (for / if).
struct Line {
  int line = 0;
  std::vector<std::string> words;  // the whole line, unquoted
  std::vector<Line> body;
};

struct Script {
  std::string file;
  std::vector<Line> lines;
};

/// Splits a line into words; double quotes group words and are removed. `#` outside quotes
/// starts a comment. Returns false on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>* quoted = nullptr);

/// Parses a selector such as `#Hand/[0]`, `BedRoom.objectsParent/[0]/[3]`, `@SelectedRoomType(2)`,
/// with an optional `pixel X Y` after it (taken from words[i+1..i+3]). Advances i past it.
bool parseSelector(const std::vector<std::string>& words, size_t& i, Selector& out, std::string& error);

/// Parses a check (the words after `expect`, or after `until` / `if`).
bool parseCheck(const std::vector<std::string>& words, size_t i, Check& out, std::string& error);

/// Parses a whole script. On failure, error is "FILE:LINE: reason".
bool parseScript(const std::string& file, const std::string& text, Script& out, std::string& error);

/// Parses one line's words into a command; error is the reason without file and line.
bool parseCommand(const std::vector<std::string>& words, int line, Command& out, std::string& error);

/// Replaces $VAR in every word of a line tree.
Line substitute(const Line& l, const std::string& var, int value);

}  // namespace gh::playtest
