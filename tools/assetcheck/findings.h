#pragma once
// What a check found wrong: the file, the rule it breaks, and where.
#include <string>
#include <vector>

namespace assetcheck {

struct Finding {
  std::string file;
  std::string rule;
  std::string detail;
};

using Findings = std::vector<Finding>;

bool HasRule(const Findings& f, const std::string& rule);
std::string Describe(const Findings& f);

}  // namespace assetcheck
