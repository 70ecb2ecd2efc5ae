/*
 * Drives a program from outside, as a user at an X11 screen would: it starts the program in a home
 * directory of its own, finds its windows, sends keys and reads the screen. Window queries share
 * one X connection, while screen grabs, processes and waiting go through Qt, so a QGuiApplication
 * must exist. Most actions build on MappedWindows, whose records are snapshots: a window that
 * moves later has to be looked up again. Actions on another process take effect with a delay,
 * hence the waits after requests and the polling with time limits.
 */
#include "tests/app_xcb/program_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <string>

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/common/test_environment.h"
#include "tests/wnd_xcb/x_input.h"

#ifndef BG_TESSERACT
#define BG_TESSERACT ""
#endif

namespace program {
namespace {

// Opened at the first call and kept for the life of the process. If opening fails, the null result
// is kept too and no second attempt is made.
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
  // The length counts 32-bit units, so up to 4096 bytes of title are read. A window without this
  // UTF-8 name falls through to the older WM_NAME below, read in the local encoding.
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

// A window's property of 32-bit items (atoms, windows), empty when it has none.
std::vector<unsigned long> Atoms(::Window w, const char* property, Atom type) {
  Display* d = Dpy();
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1024, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      // Xlib hands out 32-bit items as an array of longs, 8 bytes each on 64-bit systems, so
      // reading them as 32-bit integers would split them wrongly.
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      out.assign(items, items + count);
    }
    XFree(data);
  }
  return out;
}

bool HasWmState(::Window w) {
  Display* d = Dpy();
  const Atom wmState = XInternAtom(d, "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Only the presence of the property matters: the type comes back as None when the window does
  // not have it. A window manager puts WM_STATE on the windows it manages, not on its frames.
  const bool has = XGetWindowProperty(d, w, wmState, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                                      &data) == Success &&
                   type != None;
  if (data != nullptr) XFree(data);
  return has;
}

// The program's own window in a top-level window of the screen: the window
// itself, or (under a window manager) the one in its frame that the window
// manager marked as managed.
::Window ClientIn(::Window top) {
  if (HasWmState(top)) return top;
  Display* d = Dpy();
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  ::Window found = 0;
  if (XQueryTree(d, top, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      const ::Window inner = ClientIn(children[i]);
      // ClientIn returns its argument both when that window is managed and when nothing was found
      // below it. A different window therefore means a find deeper down, and the same window needs
      // the second check.
      if (inner != children[i] || HasWmState(inner)) found = inner;
    }
    if (children != nullptr) XFree(children);
  }
  // With no managed window anywhere below, as without a window manager or for a popup, the
  // top-level window stands for itself.
  return found != 0 ? found : top;
}

// Waits without blocking this process's own Qt events. processEvents returns at once when nothing
// is pending, so the short sleep keeps the loop from using a whole core.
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
  // The children come in stacking order, lowest first, and the result keeps that order.
  if (!XQueryTree(d, root, &root, &parent, &children, &count)) return out;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes a{};
    // Leaves out windows that are hidden or can only take input, since neither shows anything on
    // the screen.
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || a.c_class != InputOutput) continue;
    const QRect frame(a.x, a.y, a.width, a.height);
    // A window manager puts the program's window into a frame of its own.
    const ::Window client = ClientIn(children[i]);
    if (client == children[i]) {
      out.push_back({client, TitleOf(client), frame, frame});
      continue;
    }
    XWindowAttributes c{};
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // A framed window's own x and y are relative to its parent, so its corner is translated to
    // root coordinates to be comparable with the frame.
    if (!XGetWindowAttributes(d, client, &c) || !XTranslateCoordinates(d, client, root, 0, 0, &x, &y, &child)) continue;
    out.push_back({client, TitleOf(client), QRect(x, y, c.width, c.height), frame});
  }
  if (children != nullptr) XFree(children);
  return out;
}

bool WindowManagerRuns() {
  Display* d = Dpy();
  return d != nullptr && !Atoms(DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

// Tells what the window manager grants the window, whereas HintsOf tells what the program asked
// for. Without a window manager the list is normally empty and the defaults of Decorations stand.
Decorations DecorationsOf(const program::Window& w) {
  Decorations out;
  Display* d = Dpy();
  if (d == nullptr) return out;
  for (unsigned long action : Atoms(w.id, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
    char* name = XGetAtomName(d, action);
    if (name == nullptr) continue;
    const std::string n = name;
    XFree(name);
    out.minimize = out.minimize || n == "_NET_WM_ACTION_MINIMIZE";
    // Either direction alone counts as maximizing.
    out.maximize = out.maximize || n == "_NET_WM_ACTION_MAXIMIZE_HORZ" || n == "_NET_WM_ACTION_MAXIMIZE_VERT";
    out.close = out.close || n == "_NET_WM_ACTION_CLOSE";
    out.resizable = out.resizable || n == "_NET_WM_ACTION_RESIZE";
  }
  return out;
}

Hints HintsOf(const program::Window& w) {
  Hints out;
  Display* d = Dpy();
  if (d == nullptr) return out;
  // Motif hints: flags, functions, decorations, ...; a set "all" bit means
  // all but the ones named.
  const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  const std::vector<unsigned long> m = Atoms(w.id, "_MOTIF_WM_HINTS", motif);
  // Flags, functions and decorations must all be there; with a shorter or absent property the
  // defaults of Hints stay.
  if (m.size() >= 3) {
    // Bit 1 is the "all" bit and turns the meaning of the others round. For bit 8, a set of 8
    // grants it, 9 (all but 8) denies it, and 1 (all) grants it.
    const auto granted = [](unsigned long set, unsigned long bit) { return ((set & 1) != 0) != ((set & bit) != 0); };
    const bool functions = (m[0] & 1) != 0;
    const bool decorations = (m[0] & 2) != 0;
    out.minimize = (!functions || granted(m[1], 8)) || (!decorations || granted(m[2], 32));
    out.maximize = (!functions || granted(m[1], 16)) || (!decorations || granted(m[2], 64));
    out.close = !functions || granted(m[1], 32);
  }
  XSizeHints size{};
  long supplied = 0;
  if (XGetWMNormalHints(d, w.id, &size, &supplied)) {
    // A size field means something only if its flag is set; otherwise the member keeps its default
    // rather than becoming 0 by 0.
    if (size.flags & PMinSize) out.minSize = QSize(size.min_width, size.min_height);
    if (size.flags & PMaxSize) out.maxSize = QSize(size.max_width, size.max_height);
  }
  return out;
}

// Asks twice: first the window manager by message, then by a plain resize, which also works where
// no window manager listens. The pause after each gives the other processes time to react.
void AskResize(const program::Window& w, QSize size) {
  Display* d = Dpy();
  if (d == nullptr) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w.id;
  e.xclient.message_type = XInternAtom(d, "_NET_MOVERESIZE_WINDOW", False);
  e.xclient.format = 32;
  // Width and height given, asked by a pager.
  e.xclient.data.l[0] = (1L << 10) | (1L << 11) | (2L << 12);
  e.xclient.data.l[3] = size.width();
  e.xclient.data.l[4] = size.height();
  // Such requests go to the root window with these masks, because that is where a window manager
  // listens for them.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
  Pump(300);
  XResizeWindow(d, w.id, static_cast<unsigned>(size.width()), static_cast<unsigned>(size.height()));
  XFlush(d);
  Pump(300);
}

// The strip between the top of the frame and the top of the window: a frame at y 100 around a
// window at y 124 gives a height of 24. An unframed window has equal rectangles and gets an empty
// strip.
QRect TitleBar(const program::Window& w) {
  return QRect(w.frame.x(), w.frame.y(), w.frame.width(), std::max(0, w.rect.y() - w.frame.y()));
}

// Polls until a window passes the test. If several do, the lowest in the stacking order is taken.
// The target is written only on success and may be null; a time limit of 0 returns false without
// looking.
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

// Also true at once if the title was never there, so a caller who wants to see a window close must
// first have seen it open.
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

// Covers the area with a black window for a moment and takes it away, so that what lies below may
// have to be drawn again.
void PassOver(QRect area) {
  Display* d = Dpy();
  // The X server refuses windows of zero width or height.
  if (d == nullptr || area.isEmpty()) return;
  XSetWindowAttributes a{};
  a.override_redirect = True;  // not framed nor placed by a window manager
  a.background_pixel = BlackPixel(d, DefaultScreen(d));
  const ::Window w = XCreateWindow(d, DefaultRootWindow(d), area.x(), area.y(), static_cast<unsigned>(area.width()),
                                   static_cast<unsigned>(area.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(d, w);
  // Waits until the server has handled the mapping, so the pause that follows is time with the
  // cover really there.
  XSync(d, False);
  Pump(150);
  XDestroyWindow(d, w);
  XSync(d, False);
}

void Focus(const program::Window& w) {
  Display* d = Dpy();
  if (WindowManagerRuns()) {
    // Asked of the window manager, as a pager or a click on the window asks it.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.id;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    Pump(100);
    // A window without the frame's focus (a splash, say) gets it from the server.
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(d, &focused, &revert);
    // Done if the window manager complied. Otherwise, or with none running, the focus is set
    // directly, for which X requires the window to be viewable.
    if (focused == w.id) return;
  }
  XSetInputFocus(d, w.id, RevertToParent, CurrentTime);
  XFlush(d);
  Pump(100);
}

// Brings pointer and keyboard to the same window before input is sent. The centre comes from the
// record, so w must still be where it was when found.
void Over(const program::Window& w) {
  xinput::MoveTo(w.rect.center());
  Focus(w);
  xinput::Settle(100);
}

void Keys(unsigned long keysym, std::initializer_list<unsigned long> held, int settleMs) {
  xinput::Key(keysym, held);
  xinput::Settle(settleMs);
}

// Opens the menu with Alt+F, picks the entry with X and answers the box with Alt+Y. True means
// that the keys were sent, not that the program has ended; Run::WaitForExit tells that.
bool QuitWithYes(const QString& mainTitle) {
  program::Window main{};
  if (!WaitForTitle(mainTitle, &main, 3000)) return false;
  Over(main);
  Keys(XK_f, {XK_Alt_L}, 300);
  Keys(XK_x);
  program::Window box{};
  // The box is known by its title alone, so a main window with the same title could be taken for
  // it.
  if (!WaitForTitle(kAppTitle, &box)) return false;
  Over(box);
  Keys(XK_y, {XK_Alt_L}, 400);
  return true;
}

// Lies under the .config directory that Run hands to the program, so both must be given the same
// home. QSettings cannot be copied; returning it works because the object is built directly in the
// caller's place.
QSettings Profile(const std::filesystem::path& home) {
  return QSettings(QString::fromStdString((home / ".config" / "Quessel Software.ini").string()), QSettings::IniFormat);
}

// Takes the area as drawn as soon as one sampled pixel differs from the top left one. Every
// seventh pixel each way is compared, so in a 21 pixel wide area x is 0, 7 and 14, and finer
// detail can be missed. An area of one flat colour runs into the time limit.
bool WaitDrawn(QRect area, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  // The area is grabbed at least once, even with a time limit of 0.
  do {
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    for (int y = 0; y < image.height(); y += 7) {
      for (int x = 0; x < image.width(); x += 7) {
        if (image.pixel(x, y) != image.pixel(0, 0)) return true;
      }
    }
    Pump(50);
  } while (t.elapsed() < timeoutMs);
  return false;
}

bool Shot(const char* name, QRect area) {
  // Saving a pixmap does not create missing directories.
  QDir().mkpath(QStringLiteral(BG_BINARY_DIR "/screenshots"));
  const QPixmap pixmap =
      QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  return pixmap.save(QStringLiteral(BG_BINARY_DIR "/screenshots/program_%1.png").arg(name));
}

// Window 0 means the screen itself, so whatever lies in front of the wanted window is in the
// picture too.
QImage Grab(QRect area) {
  return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

bool CanRead() { return std::string(BG_TESSERACT).size() > 0; }

QString Ocr(const QImage& image, bool singleLine, const QString& only) {
  // Without a text reader the result is empty, just as for an image without text; CanRead tells
  // the two apart.
  if (!CanRead()) return {};
  QTemporaryDir dir;
  const QString in = dir.filePath(QStringLiteral("text.png"));
  // Three times the size in grey reads small dialog and status text reliably.
  image.convertToFormat(QImage::Format_Grayscale8)
      .scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .save(in);
  QProcess ocr;
  // Mode 7 treats the image as a single line of text, mode 6 as one even block.
  QStringList args{in, QStringLiteral("stdout"), QStringLiteral("--psm"),
                   singleLine ? QStringLiteral("7") : QStringLiteral("6")};
  if (!only.isEmpty()) args << QStringLiteral("-c") << QStringLiteral("tessedit_char_whitelist=") + only;
  ocr.start(QStringLiteral(BG_TESSERACT), args);
  // After 20 seconds the text is taken as far as it has come, which may be nothing.
  ocr.waitForFinished(20000);
  QString text = QString::fromUtf8(ocr.readAllStandardOutput());
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.simplified();
}

QString ReadTitleBar(const program::Window& w) {
  // Enlarged first, then only the light letters kept, dark on white: small
  // bold captions on a shaded bar read reliably so.
  const QImage bar = Grab(TitleBar(w)).convertToFormat(QImage::Format_Grayscale8);
  const QImage big = bar.scaled(bar.size() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  constexpr int kBorder = 20;
  QImage ink(big.size() + QSize(2 * kBorder, 2 * kBorder), QImage::Format_Grayscale8);
  // A new QImage has undefined pixels, so the margin must be filled. A bar of 300 by 24 becomes
  // 1200 by 96 and, with 20 white pixels on each side, 1240 by 136.
  ink.fill(255);
  for (int y = 0; y < big.height(); ++y) {
    const uchar* from = big.constScanLine(y);
    uchar* to = ink.scanLine(y + kBorder) + kBorder;
    // Turns light into dark: grey 230 becomes black ink, grey 200 becomes white paper. One byte is
    // one pixel in this format, so the columns can be indexed directly.
    for (int x = 0; x < big.width(); ++x) to[x] = from[x] > 217 ? 0 : 255;
  }
  QTemporaryDir dir;
  const QString in = dir.filePath(QStringLiteral("bar.png"));
  ink.save(in);
  QProcess ocr;
  ocr.start(QStringLiteral(BG_TESSERACT), {in, QStringLiteral("stdout"), QStringLiteral("--psm"), QStringLiteral("7")});
  ocr.waitForFinished(20000);
  return QString::fromUtf8(ocr.readAllStandardOutput()).simplified();
}

std::filesystem::path BuiltProgram() { return std::filesystem::path(BG_BINARY_DIR) / "bin" / "vostrelle-backgammon"; }

// Without a home each run gets a fresh one and starts with no settings; passing the same home to a
// second run lets it find what the first one saved.
Run::Run(const std::filesystem::path& exe, const std::filesystem::path& cwd, const QStringList& args,
         const std::filesystem::path& home)
    : home_(home.empty() ? testenv::FreshDir("home") : home) {
  std::filesystem::create_directories(home_ / ".config");
  std::filesystem::create_directories(home_ / "runtime");
  // Starts from this process's environment, so DISPLAY is inherited and the program opens on the
  // screen that is watched here.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(home_.string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((home_ / ".config").string()));
  env.insert("XDG_DATA_HOME", QString::fromStdString((home_ / ".local/share").string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString((home_ / "runtime").string()));
  // Forces X11 windows even in a Wayland session; others would not show up in MappedWindows.
  env.insert("QT_QPA_PLATFORM", "xcb");
  // Lets SDL play into nothing, so no sound device is needed.
  env.insert("SDL_AUDIODRIVER", "dummy");
  // The XDG rules want the runtime directory open to its owner only, and Qt complains otherwise.
  std::filesystem::permissions(home_ / "runtime", std::filesystem::perms::owner_all);
  process_.setProcessEnvironment(env);
  process_.setWorkingDirectory(QString::fromStdString(cwd.string()));
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.start(QString::fromStdString(exe.string()), args);
  process_.waitForStarted(5000);
}

// Ends a program that is still running, for instance after a failed check, so that its windows do
// not get in the way of later tests.
Run::~Run() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

// Gives the exit code, -1 if the program still runs at the time limit, or -2 if it crashed. Unix
// exit codes run from 0 to 255, so neither value can be mistaken for one.
int Run::WaitForExit(int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (process_.state() != QProcess::NotRunning && t.elapsed() < timeoutMs) {
    // Waits in short slices so that this process's own events are handled in between.
    process_.waitForFinished(20);
    QCoreApplication::processEvents();
  }
  if (process_.state() != QProcess::NotRunning) return -1;
  return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -2;
}

QString Run::Output() {
  // readAll empties the process's buffer, so the text is gathered here and each call returns
  // everything since the start, error output included.
  output_ += QString::fromLocal8Bit(process_.readAll());
  return output_;
}

}  // namespace program
