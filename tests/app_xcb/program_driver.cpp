/*
 * Runs the built program as a separate process and watches it from outside through the X server.
 * Run starts it with a home folder and environment of its own and collects its output and exit
 * code. The window functions poll the top-level windows over a separate Xlib connection until one
 * appears or goes, and keep this process's Qt events moving while they wait. Focus and Shot then
 * act on what was found.
 */
#include "tests/app_xcb/program_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/common/test_environment.h"

namespace program {
namespace {

// Opened at the first call and kept for the life of the process; null when there is no display to
// connect to.
Display* Dpy() {
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

QString TitleOf(::Window w) {
  Display* d = Dpy();
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  QString title;
  // A window without this property still yields Success, but with null data, and then the older
  // WM_NAME is tried. The limit of 1024 counts 32-bit units, so up to 4096 bytes of title are
  // read.
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name != nullptr) {
    title = QString::fromLocal8Bit(name);
    XFree(name);
  }
  return title;
}

// Waits for at least the given time while handling Qt events; the short sleep keeps the loop from
// using a whole processor.
void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

}  // namespace

std::vector<program::Window> MappedWindows() {
  std::vector<program::Window> out;
  Display* d = Dpy();
  if (d == nullptr) return out;
  ::Window root = DefaultRootWindow(d);
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  // Only direct children of the root are listed, from the bottom of the stack to the top. Their
  // positions are therefore relative to the screen.
  if (!XQueryTree(d, root, &root, &parent, &children, &count)) return out;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes a{};
    // Skips windows that are not on view and input-only ones, which have nothing to draw.
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || a.c_class != InputOutput) continue;
    out.push_back({children[i], TitleOf(children[i]), QRect(a.x, a.y, a.width, a.height)});
  }
  if (children != nullptr) XFree(children);
  return out;
}

// Takes the first match in stacking order. found may be null and is written only on success; a
// time-out of 0 returns false without looking.
bool WaitForWindow(const std::function<bool(const program::Window&)>& test, program::Window* found, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    for (const program::Window& w : MappedWindows()) {
      if (test(w)) {
        if (found != nullptr) *found = w;
        Pump(150);  // drawn
        return true;
      }
    }
    Pump(20);
  }
  return false;
}

bool WaitForTitle(const QString& title, program::Window* found, int timeoutMs) {
  return WaitForWindow([&](const program::Window& w) { return w.title == title; }, found, timeoutMs);
}

// A title that never appeared counts as gone at once, so wait for the window first if its closing
// is what matters.
bool WaitUntilGone(const QString& title, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    bool present = false;
    for (const program::Window& w : MappedWindows()) present = present || w.title == title;
    if (!present) return true;
    Pump(20);
  }
  return false;
}

void Focus(const program::Window& w) {
  XSetInputFocus(Dpy(), w.id, RevertToParent, CurrentTime);
  // Xlib buffers requests; without the flush the focus change might not be sent before the wait.
  XFlush(Dpy());
  Pump(100);
}

bool Shot(const char* name, QRect area) {
  QDir().mkpath(QStringLiteral(BG_BINARY_DIR "/screenshots"));
  // Window 0 stands for the whole screen, so the area is in screen coordinates and includes
  // whatever covers it.
  const QPixmap pixmap =
      QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  return pixmap.save(QStringLiteral(BG_BINARY_DIR "/screenshots/program_%1.png").arg(name));
}

std::filesystem::path BuiltProgram() { return std::filesystem::path(BG_BINARY_DIR) / "bin" / "vostrelle-backgammon"; }

// An empty home gives the run a fresh one; passing the home of an earlier run lets the program
// find the settings stored there. The environment must be complete before start, as the process
// gets its copy then.
Run::Run(const std::filesystem::path& exe, const std::filesystem::path& cwd, const QStringList& args,
         const std::filesystem::path& home)
    : home_(home.empty() ? testenv::FreshDir("home") : home) {
  std::filesystem::create_directories(home_ / ".config");
  std::filesystem::create_directories(home_ / "runtime");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(home_.string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((home_ / ".config").string()));
  env.insert("XDG_DATA_HOME", QString::fromStdString((home_ / ".local/share").string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((home_ / "runtime").string()));
  env.insert("QT_QPA_PLATFORM", "xcb");
  // SDL's dummy driver lets the sound code run on a machine without an audio device.
  env.insert("SDL_AUDIODRIVER", "dummy");
  // The runtime folder is expected to be open to its owner alone.
  std::filesystem::permissions(home_ / "runtime", std::filesystem::perms::owner_all);
  process_.setProcessEnvironment(env);
  process_.setWorkingDirectory(QString::fromStdString(cwd.string()));
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.start(QString::fromStdString(exe.string()), args);
  process_.waitForStarted(5000);
}

Run::~Run() {
  if (process_.state() != QProcess::NotRunning) {
    // Ends a program that a test left running and waits for it, so that it does not outlive the
    // QProcess.
    process_.kill();
    process_.waitForFinished(5000);
  }
}

// Gives the exit code, -1 if the program is still running after the time-out, or -2 if it crashed.
int Run::WaitForExit(int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (process_.state() != QProcess::NotRunning && t.elapsed() < timeoutMs) {
    process_.waitForFinished(20);
    QCoreApplication::processEvents();
  }
  if (process_.state() != QProcess::NotRunning) return -1;
  return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -2;
}

QString Run::Output() {
  // readAll empties the process's buffer, so the text is collected here and each call returns
  // everything so far, error output included.
  output_ += QString::fromLocal8Bit(process_.readAll());
  return output_;
}

}  // namespace program
