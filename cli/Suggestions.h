#pragma once
// "Did you mean ...?" for names typed on the command line.
#include <string>
#include <vector>

namespace tabulon::cli {

// The candidate closest to Name without regard to case, when it is close
// enough to be a slip of the keyboard; empty otherwise.
std::string ClosestName(const std::string& Name, const std::vector<std::string>& Candidates);
// "; did you mean \"X\"?" for the closest candidate, or empty.
std::string DidYouMean(const std::string& Name, const std::vector<std::string>& Candidates);
// The names separated by ", ".
std::string JoinNames(const std::vector<std::string>& Names);

}  // namespace tabulon::cli
