/*
 * Looks up a rule by its exact name and turns findings into text, one line each; no findings give
 * an empty string.
 */
#include "tools/assetcheck/findings.h"

namespace assetcheck {

bool HasRule(const Findings& f, const std::string& rule) {
  for (const Finding& x : f)
    if (x.rule == rule) return true;
  return false;
}

std::string Describe(const Findings& f) {
  std::string s;
  for (const Finding& x : f) s += x.file + ": [" + x.rule + "] " + x.detail + "\n";
  return s;
}

}  // namespace assetcheck
