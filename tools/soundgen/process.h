// Starting outside programs (the speech synthesisers) with an argument vector, never through a
// shell, so no text, path or voice name can change what is run.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

/// Runs argv[0] (looked up on PATH when it has no slash) with the given arguments, stdin from
/// /dev/null, stdout discarded and stderr written to `errorLog` (discarded when empty), and
/// waits for it. Returns true when it ran and exited with status 0; otherwise sets `why`.
bool runProgram(const std::vector<std::string>& argv, const std::string& errorLog, std::string& why);

}  // namespace soundgen
