#pragma once
// What the suites' tables share: a case's name as a test name.
#include <string>

namespace testsupport {

// The text with every character but a letter or a digit turned into '_', as
// a test's name must be.
std::string TestName(std::string text);

// The name generator of a parameterised suite whose cases have a `name`.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return TestName(info.param.name);
  }
};

}  // namespace testsupport
