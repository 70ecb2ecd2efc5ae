/*
 * Runs modal dialogs as Qt widgets behind the framework's message interface. DoModal makes and
 * binds the window, has the controls created and the members shown in them, then blocks in Qt's
 * event loop until EndDialog stores a result. CreateFromTemplate turns template items into child
 * widgets, and AddControl gives those with an id an object kept in m_controls. Enter, Escape and
 * the close box all become WM_COMMAND messages, so closing is decided by the command handlers and
 * not by Qt.
 */
#include "platform/afx/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>

#include "platform/afx/win_app.h"
#include "platform/wnd/dialog_frame.h"
#include "platform/wnd/input_messages.h"
#include "platform/wnd/window_handle.h"

namespace {

// Hands Escape (reject) and Enter on the default button (accept) to the
// dialog object as the commands Windows sends.
class DialogWidget : public QDialog {
 public:
  DialogWidget(CDialog* owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
  // QDialog::accept is not called, so the box stays open unless the IDOK handler reaches
  // EndDialog.
  void accept() override { owner_->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  void reject() override { owner_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }
  // Calls done directly, past the two overrides above, and so really ends exec.
  void Finish(int result) { QDialog::done(result); }

 protected:
  // The client area is known for certain only once the window manager has
  // framed the box: its size comes to the dialog as WM_SIZE.
  void resizeEvent(QResizeEvent* e) override {
    QDialog::resizeEvent(e);
    // A resize that comes before Attach has bound the owner has no handle to go to and is dropped.
    if (owner_->m_hWnd != nullptr) {
      owner_->SendMessage(WM_SIZE, SIZE_RESTORED,
                          MAKELPARAM(static_cast<WORD>(width()), static_cast<WORD>(height())));
    }
  }

 private:
  CDialog* owner_;
};

// The dialog is the parent of each widget made here and so deletes it. A kind without a case gives
// null, which CreateFromTemplate skips.
QWidget* MakeItemWidget(const DialogItem& item, QDialog* dialog) {
  const QString text = QString::fromUtf8(item.text != nullptr ? item.text : "");
  switch (item.kind) {
    case DialogItemKind::Static: {
      auto* label = new QLabel(text, dialog);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(text.contains(u'\n'));
      const Qt::Alignment h = (item.style & SS_RIGHT) ? Qt::AlignRight
                              : (item.style & SS_CENTER) ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
      label->setAlignment(h | Qt::AlignTop);
      return label;
    }
    case DialogItemKind::Icon: {
      auto* label = new QLabel(dialog);
      // An icon's text is a resource name: "stop" loads :/icons/stop.png.
      label->setPixmap(QIcon(QStringLiteral(":/icons/%1.png").arg(text)).pixmap(32, 32));
      return label;
    }
    case DialogItemKind::GroupBox: return new QGroupBox(text, dialog);
    case DialogItemKind::PushButton: {
      auto* button = new QPushButton(text, dialog);
      // Enter presses the button that has the focus, else the default one.
      button->setAutoDefault(true);
      button->setDefault((item.style & BS_DEFPUSHBUTTON) != 0);
      return button;
    }
    case DialogItemKind::CheckBox: return new QCheckBox(text, dialog);
    case DialogItemKind::RadioButton: return new QRadioButton(text, dialog);
    case DialogItemKind::ComboBox: {
      auto* combo = new QComboBox(dialog);
      if (!text.isEmpty()) combo->addItems(text.split(u'\n'));
      // Qt selects the first item added to an empty combo box; this puts it back to no selection.
      // Notifications are not connected yet, so the dialog hears nothing of it.
      combo->setCurrentIndex(-1);
      return combo;
    }
    case DialogItemKind::ListBox: {
      auto* list = new QListWidget(dialog);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      // WS_VSCROLL: a scroll bar when the lines need one; LBS_DISABLENOSCROLL: always.
      list->setVerticalScrollBarPolicy((item.style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                       : (item.style & WS_VSCROLL)        ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
      return list;
    }
    case DialogItemKind::Trackbar: {
      auto* slider = new QSlider(Qt::Horizontal, dialog);
      slider->setTickPosition((item.style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
      slider->setFocusPolicy(Qt::StrongFocus);
      return slider;
    }
    case DialogItemKind::Edit: {
      auto* edit = new QLineEdit(dialog);
      if (item.style & ES_NUMBER) {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      }
      const Qt::Alignment h = (item.style & ES_RIGHT) ? Qt::AlignRight
                              : (item.style & ES_CENTER) ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
      edit->setAlignment(h | Qt::AlignVCenter);
      return edit;
    }
    case DialogItemKind::UpDown: return new UpDownWidget(dialog);
  }
  return nullptr;
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {
  AddCommandHandler(IDOK, &CDialog::OnOK);
  AddCommandHandler(IDCANCEL, &CDialog::OnCancel);
}

// The control objects go while the base class still holds the window whose widgets they are bound
// to.
CDialog::~CDialog() { m_controls.clear(); }

QDialog* CDialog::GetDialogWidget() const { return qobject_cast<QDialog*>(GetWidget()); }

void CDialog::CreateControls(QDialog*) {}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed exchange leaves the dialog open with its controls as they are.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// The dialog must already be bound, since the control's notifications keep a copy of m_hWnd. The
// map owns the object; the returned pointer lasts until the map is cleared or the same id is added
// again.
CWnd* CDialog::AddControl(int nID, QWidget* control) {
  std::unique_ptr<CWnd> wrapper = afx::MakeControlObject(control, m_hWnd, nID);
  CWnd* raw = wrapper.get();
  m_controls[nID] = std::move(wrapper);
  return raw;
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
  if (lpRect != nullptr) *lpRect = afx::DialogUnitsToPixels(*lpRect);
}

void CDialog::CreateFromTemplate(QDialog* dialog, const DialogTemplate& t) {
  // Set before the items are made: they inherit the font, and a combo box's height hint depends on
  // it.
  dialog->setFont(afx::DialogFont());
  dialog->setWindowTitle(QString::fromUtf8(t.caption != nullptr ? t.caption : ""));
  const RECT size = afx::DialogUnitsToPixels(RECT{0, 0, t.cx, t.cy});
  dialog->setFixedSize(size.right, size.bottom);
  int radioGroup = 0;
  QWidget* previous = nullptr;
  QLabel* pendingBuddy = nullptr;
  for (const DialogItem& item : t.items) {
    QWidget* w = MakeItemWidget(item, dialog);
    if (w == nullptr) continue;
    // Corners are converted, not sizes: x 10 with cx 50 goes in as 10 and 60, and the pixel width
    // is the difference of the results.
    RECT r = afx::DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy});
    int height = r.bottom - r.top;
    // A combo box's template height includes its open list.
    if (item.kind == DialogItemKind::ComboBox) height = std::min(height, w->sizeHint().height());
    w->setGeometry(r.left, r.top, r.right - r.left, height);
    // Later siblings stack on top, so a group box listed after its contents would cover them and
    // take their clicks.
    if (item.kind == DialogItemKind::GroupBox) w->lower();
    if (item.kind == DialogItemKind::RadioButton) {
      // Radio buttons with WS_GROUP set, clear, set get the numbers 1, 1, 2; those before the
      // first WS_GROUP get 0. CheckOnlyInGroup compares these numbers when a button is clicked.
      if (item.style & WS_GROUP) ++radioGroup;
      w->setProperty("afxRadioGroup", radioGroup);
    }
    if (item.style & WS_DISABLED) w->setEnabled(false);
    if (item.hidden) w->hide();
    // A label's mnemonic moves the focus to the control after it.
    if (pendingBuddy != nullptr && item.kind != DialogItemKind::Static && item.kind != DialogItemKind::GroupBox) {
      // Static texts and group boxes in between leave the label waiting, though a later label with
      // its own mnemonic takes its place.
      pendingBuddy->setBuddy(w);
      pendingBuddy->setTextFormat(Qt::AutoText);
      pendingBuddy = nullptr;
    }
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && item.kind == DialogItemKind::Static &&
                                                  QString::fromUtf8(item.text != nullptr ? item.text : "").contains(u'&')) {
      pendingBuddy = label;
    }
    // Items with IDC_STATIC get no object, so GetDlgItem cannot find them and the up-down setup
    // below passes them by.
    CWnd* object = item.id != IDC_STATIC ? AddControl(item.id, w) : nullptr;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(object)) {
      if (item.style & UDS_ARROWKEYS) spin->SetArrowKeys(TRUE);
      // The buddy is the item made just before this one, such as an edit box listed directly ahead
      // of its arrows.
      if ((item.style & UDS_AUTOBUDDY) && previous != nullptr) {
        spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(wnd::HandleOf(previous)));
      }
    }
    previous = w;
  }
}

// Also null when the object is still in the map but its window is gone.
CWnd* CDialog::GetDlgItem(int nID) const {
  const auto it = m_controls.find(nID);
  return it == m_controls.end() || !IsWindow(it->second->m_hWnd) ? nullptr : it->second.get();
}

INT_PTR CDialog::DoModal() {
  // A dialog already showing, or a program without a QApplication, gives -1 at once.
  if (m_hWnd != nullptr || QApplication::instance() == nullptr) return -1;
  QWidget* parent = m_pParentWnd != nullptr ? m_pParentWnd->GetWidget() : nullptr;
  if (parent == nullptr && AfxGetMainWnd() != nullptr) parent = AfxGetMainWnd()->GetWidget();
  auto* widget = new DialogWidget(this, parent);
  widget->setModal(true);
  widget->setWindowTitle(QStringLiteral("Dialog"));
  wnd::SetDialogFrame(widget);
  // Must come before CreateControls, because AddControl hands the bound handle to the controls.
  Attach(widget, TRUE);
  m_bEnded = false;
  // Stays the result if the loop ends without EndDialog.
  m_nModalResult = -1;
  CreateControls(widget);
  OnInitDialog();
  // EndDialog may already have run while the controls were set up; exec would then show the box
  // again and wait for a second ending.
  if (!m_bEnded) widget->exec();
  const int result = m_nModalResult;
  // Control objects are gone once DoModal returns, so callers read the values UpdateData saved in
  // members.
  m_controls.clear();
  DestroyWindow();
  return result;
}

// The result is stored before Finish lets exec return to DoModal. The cast relies on the bound
// dialog being the DialogWidget made there.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  if (auto* widget = static_cast<DialogWidget*>(GetDialogWidget())) widget->Finish(nResult);
}

// Replaces the default, which would destroy the window without passing through the cancel handler.
void CDialog::OnClose() {
  // The close box of a dialog is its Cancel.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
