#pragma once
// What a person at the screen has: the program's windows by their titles,
// the keyboard and mouse (real X events), eyes (screenshots, the status bar
// and boxes read back with OCR), and a record of every step in pictures.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "tests/app_xcb/program_driver.h"

namespace desk {

using program::kAppTitle;

// The main window: the one whose title ends in " - Vostrelle Backgammon".
std::optional<program::Window> MainWindow();
bool WaitForMain(program::Window* main, int timeoutMs = 15000, const QString& title = {});
// The topmost mapped window of the program other than the main window (a
// dialog or a message box), if any.
std::optional<program::Window> TopBox();
// Waits for a box to come up; none after the time.
std::optional<program::Window> WaitForBox(int timeoutMs);
bool WaitBoxGone(const program::Window& box, int timeoutMs = 5000);

// What is on the screen there.
QImage Grab(QRect area);
// Numbered screenshots NN_<name>.png in <build>/acceptance/.
void ResetShots();
QString Shot(const std::string& name, QRect area);

// Text read back from a picture (tesseract); lines joined by blanks; only
// the characters of `only` when it is given.
QString Ocr(const QImage& image, bool singleLine, const QString& only = {});

// The board's window inside the main window: the rows of the main window
// between the bars where the view's dark background shows.
QRect FindView(const program::Window& main);

struct StatusBar {
  QString text;  // all four panes as read
  QString roll;  // pane 0 when it shows "%d %d", else empty
  QString white, black, target;  // "White Human: 0", ...
};
// The status bar below the view; empty when it is hidden.
StatusBar ReadStatusBar(const program::Window& main);
// Reads until the test passes (the bar may be repainting); the last reading.
StatusBar WaitStatusBar(const program::Window& main, bool (*test)(const StatusBar&), int timeoutMs = 4000);

// Real input.
void PointerTo(QPoint global);
void Click(QPoint global, int button = 1);
void Drag(QPoint from, QPoint to);
void Key(unsigned long keysym, std::initializer_list<unsigned long> held = {});
// Plain text: letters, digits and the punctuation of paths.
void Type(const std::string& text);
// A box's button by its mnemonic (Alt+Y, Alt+N) or the default button (Return).
void Answer(const program::Window& box, unsigned long keysym);
// The main window gets the keyboard.
void FocusMain();
// Handles Qt's events for the time (the driver's own, not a sleep in the program).
void Pause(int ms);

// A dialog's control by its template position in dialog units (the
// rectangle's centre), scaled by the dialog's size on the screen.
QPoint DialogPoint(const program::Window& dialog, QSize templateSize, QRect item);

}  // namespace desk
