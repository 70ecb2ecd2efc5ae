#pragma once
// Real input through the X server (the XTEST extension): the events reach the
// program as a person's would, through Qt's xcb platform.
#include <QPoint>

namespace xinput {

// False when the display or the extension is missing.
bool Available();
void MoveTo(QPoint global);
void Press(int button);    // 1 left, 3 right
void Release(int button);
void Click(QPoint global, int button = 1);
// An X keysym (XK_Home, ...), with modifier keysyms held around it.
void Key(unsigned long keysym, std::initializer_list<unsigned long> held = {});
// Handles Qt's events until the X server has sent everything asked so far.
void Settle(int ms = 60);

}  // namespace xinput
