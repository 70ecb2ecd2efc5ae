/*
 * Sends fake pointer and key events through XTEST over one display connection, opened on first use
 * and separate from the one Qt reads. The senders use that connection without testing it, so
 * Available has to be asked first. They flush but do not wait; Settle does the waiting.
 */
#include "tests/wnd_xcb/x_input.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <initializer_list>

namespace xinput {
namespace {

Display* Dpy() {
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

}  // namespace

bool Available() {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  return Dpy() != nullptr && XTestQueryExtension(Dpy(), &event, &error, &major, &minor);
}

void MoveTo(QPoint p) {
  XTestFakeMotionEvent(Dpy(), DefaultScreen(Dpy()), p.x(), p.y(), CurrentTime);
  XFlush(Dpy());
}

void Press(int button) {
  XTestFakeButtonEvent(Dpy(), static_cast<unsigned>(button), True, CurrentTime);
  XFlush(Dpy());
}

void Release(int button) {
  XTestFakeButtonEvent(Dpy(), static_cast<unsigned>(button), False, CurrentTime);
  XFlush(Dpy());
}

void Click(QPoint p, int button) {
  MoveTo(p);
  // Gives the program time to handle the motion before the button goes down.
  Settle(30);
  Press(button);
  Release(button);
}

void Key(unsigned long keysym, std::initializer_list<unsigned long> held) {
  for (unsigned long h : held) XTestFakeKeyEvent(Dpy(), XKeysymToKeycode(Dpy(), h), True, CurrentTime);
  const KeyCode code = XKeysymToKeycode(Dpy(), keysym);
  XTestFakeKeyEvent(Dpy(), code, True, CurrentTime);
  XTestFakeKeyEvent(Dpy(), code, False, CurrentTime);
  // Modifiers come up in reverse order: Control, Shift held is released as Shift, Control.
  for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
    XTestFakeKeyEvent(Dpy(), XKeysymToKeycode(Dpy(), *it), False, CurrentTime);
  }
  XFlush(Dpy());
}

void Settle(int ms) {
  // XSync waits for the server to process this connection's requests; the loop then gives Qt the
  // full time to receive the resulting events.
  XSync(Dpy(), False);
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace xinput
