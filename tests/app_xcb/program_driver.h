#pragma once
// The real program run as a person runs it, on the X server the tests run on:
// started as its own process, its windows found on the screen by their
// titles, worked with real keys, photographed from the screen.
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <vector>

namespace program {

struct Window {
  unsigned long id;  // the program's own window (inside the frame a window manager adds)
  QString title;
  QRect rect;   // the program's window on the screen (its client area under a window manager)
  QRect frame;  // with the window manager's frame around it (the same as rect without one)
};

// The program's mapped top-level windows, bottom to top.
std::vector<Window> MappedWindows();
// Whether a window manager runs on the display (it framed windows get a frame).
bool WindowManagerRuns();
// What the window manager lets a person do with the window: the buttons on
// its frame and whether its border can be dragged (from the hints the program
// gives and the window manager keeps).
struct Decorations {
  bool minimize = false;
  bool maximize = false;
  bool close = false;
  bool resizable = false;
};
Decorations DecorationsOf(const Window& w);
// Waits (handling Qt's events) until a window passes the test; false after the time.
bool WaitForWindow(const std::function<bool(const Window&)>& test, Window* found, int timeoutMs = 15000);
bool WaitForTitle(const QString& title, Window* found, int timeoutMs = 15000);
// Waits until no mapped window has the title.
bool WaitUntilGone(const QString& title, int timeoutMs = 15000);

// Gives the window the keyboard, as a window manager does for the window
// a person clicks.
void Focus(const Window& w);

// Waits until something is drawn in the screen's area (not all one colour).
bool WaitDrawn(QRect area, int timeoutMs = 3000);

// The screen's area saved as screenshots/program_<name>.png in the build tree.
bool Shot(const char* name, QRect area);

// One run of the program: its own home, settings and working directory.
class Run {
 public:
  // exe: the program; cwd: where it starts; args: its arguments.
  Run(const std::filesystem::path& exe, const std::filesystem::path& cwd, const QStringList& args = {},
      const std::filesystem::path& home = {});
  ~Run();
  bool Started() const { return process_.state() != QProcess::NotRunning || process_.exitCode() != 0; }
  // Waits for the end; the exit code, or -1 when it did not end in time.
  int WaitForExit(int timeoutMs = 15000);
  qint64 Pid() const { return process_.processId(); }
  QString Output();
  const std::filesystem::path& Home() const { return home_; }

 private:
  std::filesystem::path home_;
  QProcess process_;
  QString output_;
};

// The program built into the build tree.
std::filesystem::path BuiltProgram();

}  // namespace program
