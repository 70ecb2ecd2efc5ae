#pragma once
// The real program run as a person runs it, on the X server the tests run on:
// started as its own process, its windows found on the screen by their
// titles, worked with real keys, photographed from the screen.
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <vector>

namespace program {

// The program's name, the title of its boxes; the main window's title
// before any file is saved or loaded.
inline const QString kAppTitle = QStringLiteral("Vostrelle Backgammon");
inline const QString kMainTitle = QStringLiteral("Untitled - Vostrelle Backgammon");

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
// What the program asks of the window manager for the window: the buttons and
// functions of its Motif hints (all of them where it names none) and the
// size limits of its normal hints.
struct Hints {
  bool minimize = true;
  bool maximize = true;
  bool close = true;
  QSize minSize;  // empty where not given
  QSize maxSize;
};
Hints HintsOf(const Window& w);
// Asks the window manager to give the window (the program's, inside the
// frame) another size, as a pager does (_NET_MOVERESIZE_WINDOW), then asks
// the X server to resize it, as any client can (XResizeWindow).
void AskResize(const Window& w, QSize size);
// The frame's strip above the window: the window manager's title bar.
QRect TitleBar(const Window& w);
// Waits (handling Qt's events) until a window passes the test; false after the time.
bool WaitForWindow(const std::function<bool(const Window&)>& test, Window* found, int timeoutMs = 15000);
bool WaitForTitle(const QString& title, Window* found, int timeoutMs = 15000);
// Waits until no mapped window has the title.
bool WaitUntilGone(const QString& title, int timeoutMs = 15000);

// A window of the test's own put over the area and taken away again, as
// another window passing over it: the program's windows there are exposed
// (returns as soon as it is gone, before the program has answered).
void PassOver(QRect area);

// Gives the window the keyboard, as a window manager does for the window
// a person clicks.
void Focus(const Window& w);
// The pointer over the window, and the keyboard to it.
void Over(const Window& w);
// A key pressed with the modifier keys held, then the program's time to answer.
void Keys(unsigned long keysym, std::initializer_list<unsigned long> held = {}, int settleMs = 250);
// File, Exit on the main window of that title, and Yes to "Do you really
// want to quit?"; false when the question did not come.
bool QuitWithYes(const QString& mainTitle);

// Waits until something is drawn in the screen's area (not all one colour).
bool WaitDrawn(QRect area, int timeoutMs = 3000);

// The screen's area saved as screenshots/program_<name>.png in the build tree.
bool Shot(const char* name, QRect area);
// What is on the screen there.
QImage Grab(QRect area);
// Text read back from a picture (tesseract); lines joined by blanks; only
// the characters of `only` when it is given. Empty where tesseract is missing.
bool CanRead();
QString Ocr(const QImage& image, bool singleLine, const QString& only = {});
// The text of the window's title bar as the window manager drew it (light
// letters on a darker bar), with whatever its icon and buttons read as.
QString ReadTitleBar(const Window& w);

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

// The settings file in a run's home.
QSettings Profile(const std::filesystem::path& home);

// The program built into the build tree.
std::filesystem::path BuiltProgram();

}  // namespace program
