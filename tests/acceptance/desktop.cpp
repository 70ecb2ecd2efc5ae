/*
 * Plays the user of a running program from outside, finding its windows in the mapped window list,
 * sending input through xinput and judging the result from screen pixels. Callers first look up a
 * window, then pass that value on; its rectangle is used as it stands, so a window that has moved
 * or resized must be looked up again. The status bar is found through the view: FindView locates
 * the dark rows, and whatever lies beneath them goes to OCR. Input functions end with a short
 * settle so that the program can react before the next step. The screenshot counter is the one
 * piece of state kept between calls.
 */
#include "tests/acceptance/desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QRegularExpression>

#include <cctype>
#include <cstdio>

#include <X11/keysym.h>

#include "tests/wnd_xcb/x_input.h"

namespace desk {
namespace {

int g_shots = 0;

bool IsMain(const program::Window& w) { return w.title.endsWith(QStringLiteral(" - ") + kAppTitle); }

// Windows of the program that a person can see: the 1 x 1 helper windows of
// the toolkit are none of them.
bool IsVisible(const program::Window& w) {
  // Both sides must exceed 20 pixels, so a 20 x 300 window does not count.
  return w.rect.width() > 20 && w.rect.height() > 20 && !w.title.startsWith(QStringLiteral("Qt "));
}

// Integer brightness from 0 to 255; the weights add up to 1000.
int Luma(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

QString Match(const QString& text, const char* pattern) {
  const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(text);
  return m.hasMatch() ? m.captured(0) : QString();
}

}  // namespace

std::optional<program::Window> MainWindow() {
  for (const program::Window& w : program::MappedWindows()) {
    if (IsMain(w)) return w;
  }
  return std::nullopt;
}

// An empty title accepts any main window, while a given one must match exactly.
bool WaitForMain(program::Window* main, int timeoutMs, const QString& title) {
  return program::WaitForWindow(
      [&](const program::Window& w) { return title.isEmpty() ? IsMain(w) : w.title == title; }, main, timeoutMs);
}

std::optional<program::Window> TopBox() {
  std::optional<program::Window> top;
  for (const program::Window& w : program::MappedWindows()) {
    // No early exit: the last match wins, so the result depends on the list running from bottom to
    // top.
    if (!IsMain(w) && IsVisible(w)) top = w;
  }
  return top;
}

std::optional<program::Window> WaitForBox(int timeoutMs) {
  QElapsedTimer t;
  t.start();
  do {
    if (std::optional<program::Window> box = TopBox()) {
      Pause(150);  // drawn
      // Looked up again because the box may have changed or closed during the pause; the result
      // can therefore be empty.
      return TopBox();
    }
    Pause(20);
  } while (t.elapsed() < timeoutMs);
  return std::nullopt;
}

// Compares ids, so another box with the same title does not count as this one.
bool WaitBoxGone(const program::Window& box, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    bool present = false;
    for (const program::Window& w : program::MappedWindows()) present = present || w.id == box.id;
    if (!present) return true;
    Pause(20);
  }
  return false;
}

QImage Grab(QRect area) { return program::Grab(area); }

void ResetShots() {
  QDir(QStringLiteral(BG_BINARY_DIR "/acceptance")).removeRecursively();
  QDir().mkpath(QStringLiteral(BG_BINARY_DIR "/acceptance"));
  g_shots = 0;
}

QString Shot(const std::string& name, QRect area) {
  char number[16];
  // Starts at 001; after 999 comes 000, and a repeated number and name reuse the same path.
  std::snprintf(number, sizeof number, "%03d", ++g_shots % 1000);
  const QString path = QStringLiteral(BG_BINARY_DIR "/acceptance/%1_%2.png")
                           .arg(QString::fromLatin1(number), QString::fromStdString(name));
  Grab(area).save(path);
  return path;
}

QString Ocr(const QImage& image, bool singleLine, const QString& only) {
  return program::Ocr(image, singleLine, only);
}

QRect FindView(const program::Window& main) {
  const QImage image = Grab(main.rect);
  // The view's background is a dark picture; menus, bars and borders are light.
  int best = 0, bestTop = 0, top = -1;
  // Runs one step past the last row, where dark is false, so that a dark run reaching the bottom
  // edge is closed and measured too.
  for (int y = 0; y <= image.height(); ++y) {
    // Samples one pixel near each side edge; both must be dark, which leaves whatever is drawn in
    // the middle out of the decision.
    const bool dark = y < image.height() && Luma(image.pixel(3, y)) < 110 && Luma(image.pixel(image.width() - 4, y)) < 110;
    if (dark && top < 0) top = y;
    if (!dark && top >= 0) {
      if (y - top > best) {
        best = y - top;
        bestTop = top;
      }
      top = -1;
    }
  }
  return QRect(main.rect.x(), main.rect.y() + bestTop, main.rect.width(), best);
}

StatusBar ReadStatusBar(const program::Window& main) {
  StatusBar bar;
  const QRect view = FindView(main);
  // QRect::bottom() is the last row inside, so the difference counts the rows beneath: 599 - 579
  // gives 20.
  const int below = main.rect.bottom() - view.bottom();
  if (below < 12) return bar;
  bar.text = Ocr(Grab(QRect(main.rect.x(), view.bottom() + 1, main.rect.width(), below)), true);
  // Pane 0's two faces, read apart from the words (with or without the
  // blank between them).
  const QString faces =
      Ocr(Grab(QRect(main.rect.x(), view.bottom() + 1, 80, below)), true, QStringLiteral("123456 "));
  const QRegularExpressionMatch roll = QRegularExpression(QStringLiteral(R"(^([1-6]) ?([1-6])$)")).match(faces);
  // Readings "63" and "6 3" both become "6 3"; anything else leaves the roll empty.
  if (roll.hasMatch()) bar.roll = roll.captured(1) + QLatin1Char(' ') + roll.captured(2);
  bar.white = Match(bar.text, R"(White (Human|Comp\.|Network): \d+)");
  bar.black = Match(bar.text, R"(Black (Human|Comp\.|Network): \d+)");
  bar.target = Match(bar.text, R"(Target is: \d+)");
  return bar;
}

// A timeout also returns a bar, so the caller must check the result itself. The time is only
// checked between readings, and a slow OCR can overrun it.
StatusBar WaitStatusBar(const program::Window& main, bool (*test)(const StatusBar&), int timeoutMs) {
  QElapsedTimer t;
  t.start();
  StatusBar bar = ReadStatusBar(main);
  while (!test(bar) && t.elapsed() < timeoutMs) {
    Pause(100);
    bar = ReadStatusBar(main);
  }
  return bar;
}

void PointerTo(QPoint global) {
  xinput::MoveTo(global);
  xinput::Settle(40);
}

void Click(QPoint global, int button) {
  PointerTo(global);
  xinput::Press(button);
  xinput::Settle(30);
  xinput::Release(button);
  xinput::Settle(60);
}

void Drag(QPoint from, QPoint to) {
  PointerTo(from);
  xinput::Press(1);
  xinput::Settle(60);
  for (int i = 1; i <= 3; ++i) {
    // Multiplies before dividing, so the third step lands exactly on the target: a drag of 100
    // pixels passes 33, 67 and 100.
    xinput::MoveTo(from + (to - from) * i / 3);
    xinput::Settle(30);
  }
  xinput::Release(1);
  xinput::Settle(60);
}

void Key(unsigned long keysym, std::initializer_list<unsigned long> held) {
  xinput::Key(keysym, held);
  xinput::Settle(60);
}

void Type(const std::string& text) {
  for (char c : text) {
    // The cast keeps negative char values out of isupper and tolower, where they would be
    // undefined.
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isupper(u)) {
      xinput::Key(static_cast<unsigned long>(std::tolower(u)), {XK_Shift_L});
    } else if (c == '_') {
      xinput::Key(XK_minus, {XK_Shift_L});
    } else {
      // Latin-1 keysyms are the characters themselves.
      xinput::Key(static_cast<unsigned long>(u));
    }
  }
  xinput::Settle(60);
}

void Answer(const program::Window& box, unsigned long keysym) {
  // Focus comes first, since the keys that follow are not addressed to a window.
  program::Focus(box);
  if (keysym == XK_Return) {
    Key(XK_Return);
  } else {
    Key(keysym, {XK_Alt_L});
  }
}

void FocusMain() {
  if (std::optional<program::Window> main = MainWindow()) program::Focus(*main);
}

void Pause(int ms) { xinput::Settle(ms); }

QPoint DialogPoint(const program::Window& dialog, QSize templateSize, QRect item) {
  // QRectF keeps half units that QRect::center() would drop. With a 200 x 100 template shown at
  // 400 x 200, an item at (10, 20) sized 50 x 14 has its centre at (35, 27) and gives the offset
  // (70, 54).
  const QPointF centre = QRectF(item).center();
  return dialog.rect.topLeft() + QPoint(static_cast<int>(centre.x() * dialog.rect.width() / templateSize.width()),
                                        static_cast<int>(centre.y() * dialog.rect.height() / templateSize.height()));
}

}  // namespace desk
