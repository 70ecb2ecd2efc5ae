#pragma once
// What the suites' tables share: a case's name as a test name, and the start
// position as stacks of checkers.
#include <string>
#include <vector>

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

struct Stack {
  int point;  // engine point 0..25 of player 1's numbering; 0 and 25 the bars
  int owner;
  int count;
};

// The start position, player 1's stacks first.
inline const std::vector<Stack> kStartPosition = {{1, 1, 2},  {12, 1, 5}, {17, 1, 3}, {19, 1, 5},
                                                  {24, 2, 2}, {13, 2, 5}, {8, 2, 3},  {6, 2, 5}};

}  // namespace testsupport
