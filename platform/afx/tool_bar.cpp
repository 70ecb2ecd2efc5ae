/*
 * Builds toolbar buttons from a list of command ids and a strip of images. The setters store their
 * part, and Rebuild then makes all the buttons anew from the ids, the strip and the image size
 * together, so these can be set in any order once Create has run. The buttons show the frame's own
 * actions, which OnUpdateCmdUI fetches again by id to bring their state up to date. Without a
 * widget or a parent frame Rebuild does nothing.
 */
#include "platform/afx/tool_bar.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <map>

#include "platform/afx/action_cmd_ui.h"
#include "platform/afx/command_table.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/framework_strings.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace {

// The pointer over a button shows its prompt; tooltips only when the bar has them.
class ButtonWatcher : public QObject {
 public:
  ButtonWatcher(QObject* parent, CToolBar* bar) : QObject(parent), bar_(bar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Rebuild puts the id on each button as a property, so one watcher can serve the whole bar.
    const auto id = static_cast<UINT>(watched->property("afxCommandId").toUInt());
    CFrameWnd* frame = bar_->GetParentFrame();
    switch (e->type()) {
      case QEvent::Enter:
        if (frame != nullptr && (bar_->GetBarStyle() & CBRS_FLYBY)) {
          CString text;
          frame->GetMessageString(id, text);
          frame->SetMessageText(text);
        }
        // False lets the button handle the event as well, so its hover look still works.
        return false;
      case QEvent::Leave:
        if (frame != nullptr && (bar_->GetBarStyle() & CBRS_FLYBY)) frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        return false;
      // True eats the event: the actions carry a tooltip text in any case, and this is what keeps
      // it from showing when the style lacks CBRS_TOOLTIPS.
      case QEvent::ToolTip: return (bar_->GetBarStyle() & CBRS_TOOLTIPS) == 0;
      default: return false;
    }
  }

 private:
  CToolBar* bar_;
};

// Copies the pixels into an image of its own, so the bitmap may be deleted straight afterwards. A
// handle without a surface gives a null image.
QImage StripOf(HBITMAP bitmap) {
  const gdi::Surface* surface = gdi::BitmapSurface(bitmap);
  if (surface == nullptr) return QImage();
  QImage rgb(surface->Width(), surface->Height(), QImage::Format_RGB32);
  gdi::ConvertToRgb32(*surface, RECT{0, 0, surface->Width(), surface->Height()}, &rgb);
  return rgb;
}

// Light grey is the button face.
QImage WithFaceTransparent(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // The mask leaves out the alpha byte, and 0 is fully transparent. Only the exact colour
      // matches: 0xC0C0C1 stays opaque.
      if ((row[x] & 0xFFFFFF) == 0xC0C0C0) row[x] = 0;
    }
  }
  return out;
}

}  // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  QWidget* parent = pParentWnd != nullptr ? pParentWnd->GetWidget() : nullptr;
  auto* bar = new QToolBar(parent);
  // QMainWindow's saveState and restoreState tell toolbars apart by object name, so bars in one
  // frame need different ids.
  bar->setObjectName(QStringLiteral("ToolBar%1").arg(nID));
  bar->setMovable(false);
  bar->setFloatable((dwStyle & CBRS_SIZE_DYNAMIC) != 0);
  bar->setIconSize(QSize(m_image.cx, m_image.cy));
  // Keeps a right click on the bar from reaching the main window, whose default menu can hide
  // toolbars.
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  if (auto* frame = qobject_cast<QMainWindow*>(parent)) {
    frame->addToolBar((dwStyle & CBRS_ALIGN_BOTTOM) ? Qt::BottomToolBarArea : Qt::TopToolBarArea, bar);
  }
  if (!(dwStyle & WS_VISIBLE)) bar->hide();
  if (!Attach(bar, parent == nullptr)) return FALSE;
  AddToFrame(pParentWnd, nID, dwStyle);
  // Rebuild installs this filter on the buttons, so it has to exist before any ids are set. As a
  // child of the bar it is deleted with it.
  m_hover = new ButtonWatcher(bar, this);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  CFrameWnd* frame = GetParentFrame();
  if (frame == nullptr) return FALSE;
  // The map sorts the commands by slot, whatever the order of the table's rows. Of two rows with
  // the same slot the later one wins.
  std::map<int, UINT> bySlot;
  for (const CommandRow& row : frame->CommandRows()) {
    if (row.id != 0 && row.toolbarSlot >= 0) bySlot[row.toolbarSlot] = row.id;
  }
  std::vector<UINT> ids;
  int next = bySlot.empty() ? 0 : bySlot.begin()->first;
  for (const auto& [slot, id] : bySlot) {
    // Each unused slot between two commands becomes a separator: slots 2, 3 and 6 give two
    // buttons, two separators and a button. Counting starts at the first used slot, so the bar
    // never begins with a separator.
    for (; next < slot; ++next) ids.push_back(ID_SEPARATOR);
    ids.push_back(id);
    next = slot + 1;
  }
  HANDLE image = LoadImageA(nullptr, MAKEINTRESOURCE(nIDResource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (image == nullptr) return FALSE;
  const QImage strip = StripOf(static_cast<HBITMAP>(image));
  DeleteObject(static_cast<HGDIOBJ>(static_cast<HBITMAP>(image)));
  if (strip.isNull()) return FALSE;
  // Stored directly, not through SetBitmap, so that the bar is rebuilt once, by SetButtons. The
  // failing returns all come before this, so a failed load leaves the old buttons and images in
  // place.
  m_strip = strip;
  return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::SetBitmap(HBITMAP strip) {
  const QImage image = StripOf(strip);
  return image.isNull() ? FALSE : SetBitmap(image);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr)) return FALSE;
  m_ids.assign(lpIDArray, lpIDArray + nIDCount);
  Rebuild();
  return TRUE;
}

BOOL CToolBar::SetBitmap(const QImage& strip) {
  if (strip.isNull()) return FALSE;
  m_strip = strip;
  Rebuild();
  return TRUE;
}

// The button size is ignored; buttons take their size from the image.
void CToolBar::SetSizes(SIZE, SIZE sizeImage) {
  m_image = sizeImage;
  if (auto* bar = qobject_cast<QToolBar*>(GetWidget())) bar->setIconSize(QSize(m_image.cx, m_image.cy));
  Rebuild();
}

void CToolBar::SetBarStyle(DWORD dwStyle) {
  CControlBar::SetBarStyle(dwStyle);
  if (auto* bar = qobject_cast<QToolBar*>(GetWidget())) bar->setFloatable((dwStyle & CBRS_SIZE_DYNAMIC) != 0);
}

UINT CToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_ids[static_cast<size_t>(nIndex)] : 0;
}

void CToolBar::Rebuild() {
  auto* bar = qobject_cast<QToolBar*>(GetWidget());
  CFrameWnd* frame = GetParentFrame();
  if (bar == nullptr || frame == nullptr) return;
  bar->clear();
  const QImage face = m_strip.isNull() ? QImage() : WithFaceTransparent(m_strip);
  // Counts buttons only, since separators have no image in the strip.
  int image = 0;
  for (const UINT id : m_ids) {
    if (id == ID_SEPARATOR) {
      bar->addSeparator();
      continue;
    }
    QAction* action = frame->CommandAction(id);
    // Only an image that lies wholly inside the strip is used: with 32-pixel images a strip 96
    // wide serves three buttons, and for the fourth 4 * 32 = 128 is too much, so its action's icon
    // is left as it is.
    if (!face.isNull() && (image + 1) * m_image.cx <= face.width()) {
      action->setIcon(QIcon(QPixmap::fromImage(face.copy(image * m_image.cx, 0, m_image.cx, m_image.cy))));
      // The action belongs to the frame and may also sit in a menu, where the toolbar image is not
      // wanted.
      action->setIconVisibleInMenu(false);
    }
    ++image;
    CString prompt;
    frame->GetCommandPrompt(id, prompt);
    action->setToolTip(QString::fromUtf8(afx::PromptToolTip(prompt).GetString()));
    bar->addAction(action);
    // The bar creates the button when the action is added, so it can be looked up only now.
    if (QWidget* button = bar->widgetForAction(action)) {
      button->setProperty("afxCommandId", id);
      button->installEventFilter(m_hover);
    }
  }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CFrameWnd* frame = GetParentFrame();
  if (frame == nullptr) return;
  for (size_t i = 0; i < m_ids.size(); ++i) {
    if (m_ids[i] == ID_SEPARATOR) continue;
    afx::ActionCmdUI ui(frame->CommandAction(m_ids[i]), m_ids[i]);
    // The index counts separators too, so it matches GetItemID: in {a, separator, b} the index of
    // b is 2.
    ui.m_nIndex = static_cast<UINT>(i);
    ui.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}
