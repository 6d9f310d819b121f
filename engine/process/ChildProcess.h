#pragma once

#include <string>
#include <vector>

namespace engine {

struct ProcessResult {
  bool started = false;  // false: the program could not be started (failure says why)
  int exitCode = -1;     // a program ended by a signal gives 128 + the signal's number
  std::string output;
  std::string error;
  std::string failure;
};

// Runs a program directly, never through a shell: the program is looked up on the search path and gets the
// arguments exactly as given. Standard input is empty; standard output and standard error are read together
// to their ends, so a program that fills one while the other is being read never stalls. The working directory
// is the given one when it is not empty.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory = {});

}  // namespace engine
