/*
 * Turns a Windows message box style into a Qt box and the button pressed back into its Windows
 * result. MessageBox asks the installed answer function first; without one, LayoutFor reads the
 * buttons from the style, and StandardButtonFor and IconFor translate for Qt. Box then holds the
 * result while exec runs. An escapeResult of 0 passes from the layout into Box, which then refuses
 * Escape and closing.
 */
#include "platform/wnd/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <map>

#include "platform/wnd/dialog_frame.h"
#include "platform/wnd/window_handle.h"

namespace wnd {
namespace {
MessageBoxAnswer& Answer() {
  static MessageBoxAnswer answer;
  return answer;
}
}  // namespace

void SetMessageBoxAnswer(MessageBoxAnswer answer) { Answer() = std::move(answer); }

MessageBoxLayout LayoutFor(UINT type) {
  MessageBoxLayout layout;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: layout = {{IDOK, IDCANCEL}, IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: layout = {{IDABORT, IDRETRY, IDIGNORE}, IDABORT, 0}; break;
    case MB_YESNOCANCEL: layout = {{IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL}; break;
    case MB_YESNO: layout = {{IDYES, IDNO}, IDYES, 0}; break;
    case MB_RETRYCANCEL: layout = {{IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL}; break;
    default: layout = {{IDOK}, IDOK, IDOK}; break;
  }
  // The default button's number sits in bits 8 to 11, so MB_DEFBUTTON2 (0x100) gives index 1: with
  // MB_YESNO the default becomes IDNO. An index past the last button, such as 1 with MB_OK, keeps
  // the default set above.
  const size_t index = ((type & MB_DEFMASK) >> 8);
  if (index < layout.buttons.size()) layout.defaultButton = layout.buttons[index];
  return layout;
}

}  // namespace wnd

namespace {

QMessageBox::StandardButton StandardButtonFor(int id) {
  switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

QMessageBox::Icon IconFor(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A box that can refuse Escape and the close box.
class Box : public QMessageBox {
 public:
  explicit Box(QWidget* parent, int escapeResult) : QMessageBox(parent), escapeResult_(escapeResult) {
    wnd::SetDialogFrame(this);
  }
  // 0 until a button is clicked; no button has the result 0, so it can stand for no answer yet.
  int result_ = 0;
  int escapeResult_;

 protected:
  // The box sizes itself to its text when it shows and when its layout
  // changes; then the caption may want it wider, and it goes back to the
  // middle of its owner.
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);
    FitCaption();
  }
  bool event(QEvent* e) override {
    // The base class handles the layout change first, so that FitCaption measures the new width.
    const bool handled = QMessageBox::event(e);
    if (e->type() == QEvent::LayoutRequest && isVisible()) FitCaption();
    return handled;
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && escapeResult_ == 0) {
      e->accept();
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  void FitCaption() {
    const int before = width();
    wnd::FitCaption(this);
    // Only a changed width recentres the box, so other layout requests leave it where the user
    // dragged it.
    if (width() != before) adjustPosition(parentWidget());
  }
  void closeEvent(QCloseEvent* e) override {
    // Once a click has stored a result, closing goes through even in a box that refuses its close
    // box.
    if (escapeResult_ == 0 && result_ == 0) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }
};

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // The function is copied before the call, so it may replace itself through SetMessageBoxAnswer
  // while it runs.
  if (wnd::MessageBoxAnswer answer = wnd::Answer()) return answer(owner, text, caption != nullptr ? caption : "Error", type);
  const wnd::MessageBoxLayout layout = wnd::LayoutFor(type);
  QWidget* parent = wnd::WidgetOf(owner);
  if (parent == nullptr) parent = QApplication::activeWindow();
  Box box(parent, layout.escapeResult);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowTitle(QString::fromUtf8(caption != nullptr ? caption : "Error"));
  // Plain text keeps Qt from reading a text with tags in it as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromUtf8(text != nullptr ? text : ""));
  box.setIcon(IconFor(type));
  std::map<QAbstractButton*, int> results;
  for (const int id : layout.buttons) {
    QPushButton* button = box.addButton(StandardButtonFor(id));
    results[button] = id;
    if (id == layout.defaultButton) box.setDefaultButton(button);
    if (id == layout.escapeResult) box.setEscapeButton(button);
  }
  QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                   [&box, &results](QAbstractButton* b) { box.result_ = results[b]; });
  box.exec();
  // Still 0 when the box ended without a click: MB_OKCANCEL then gives IDCANCEL, and MB_YESNO,
  // which has no escape result, gives its default button.
  if (box.result_ != 0) return box.result_;
  return layout.escapeResult != 0 ? layout.escapeResult : layout.defaultButton;
}
