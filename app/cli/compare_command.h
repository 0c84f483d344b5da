// verdalis-cli compare BEFORE AFTER [--program-dir DIR] [--pdf FILE]:
// the comparison of two saved records of the same field without a display.
// The report of both records with the framed summary goes to the output;
// a refusal's message goes to the error stream with a non-zero status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace verdalis::cli {

// The arguments after "compare". Answers the exit status: 0 when compared,
// 1 when refused or failed, 2 for a wrong command line.
int runCompareCommand(const std::vector<std::string>& args, const std::string& defaultProgramDir, std::ostream& out,
                      std::ostream& err);

} // namespace verdalis::cli
