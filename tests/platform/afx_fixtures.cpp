/*
 * Supplies the document, view, frame, template and app that the other tests run, and a shared log
 * that records what reaches them and in what order. Constructors register handlers for commands
 * and messages; handlers append short entries such as "view:paint:outside", which tests compare or
 * search for. A new document, view or frame becomes its class's s_last, so a test can find objects
 * the framework created. RegisterResources must run before a template or frame needs the strings
 * and commands under kResource.
 */
#include "tests/platform/afx_fixtures.h"

#include <QPainter>

#include <algorithm>

#include "platform/core/string_table.h"
#include "platform/gdi/surface.h"
#include "platform/wnd/cursor.h"
#include "platform/wnd/window_surface.h"

namespace afxtest {

// A function-local static exists from the first call on, whatever the order in which globals are
// set up. Tests in one program share it, so old entries stay until ClearLog.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

void ClearLog() { Log().clear(); }

bool Logged(const std::string& entry) { return std::find(Log().begin(), Log().end(), entry) != Log().end(); }

std::map<UINT, BOOL>& Enabled() {
  static std::map<UINT, BOOL> enabled;
  return enabled;
}

namespace {

// An id missing from the map counts as enabled, so a test stores just the ones it wants disabled.
BOOL EnabledNow(UINT id) {
  const auto it = Enabled().find(id);
  return it == Enabled().end() ? TRUE : it->second;
}

void Note(const std::string& what, UINT id) { Log().push_back(what + ":" + std::to_string(id)); }

// Rows with id 0 have a menu path but no command. A slash in the path, as in "&View/Si&ze", names
// a submenu. ID_FILE_OPEN leaves its last field null, and RegisterResources stores text for it in
// the string table under the same id.
const CommandRow kRows[] = {
    {ID_FILE_NEW, "&File", "&New", "Ctrl+N", 0, "Make a new one\nNew"},
    {ID_FILE_OPEN, "&File", "&Open...", nullptr, 1, nullptr},
    {ID_FILE_SAVE, "&File", "&Save", "Ctrl+S", 2, "Save it\nSave"},
    {0, "&File", nullptr, nullptr, -1, nullptr},
    {ID_APP_EXIT, "&File", "E&xit", nullptr, -1, "Quit\nExit"},
    {kCmdView, "&Edit", "&View", "Home", 4, "By the view\nView tip"},
    {kCmdDoc, "&Edit", "&Doc", "PgUp", 5, "By the document\nDoc tip"},
    {kCmdTemplate, "&Edit", "&Template", nullptr, -1, nullptr},
    {kCmdFrame, "&Edit", "&Frame", "Ctrl+Shift+F", -1, nullptr},
    {kCmdApp, "&Edit", "&App", nullptr, -1, nullptr},
    {kCmdNobody, "&Edit", "&Nobody", "Ctrl+D", 7, "Nobody\nNobody tip"},
    {kCmdViewDocUpdate, "&Edit", "View/Doc", nullptr, -1, nullptr},
    {kCmdBoth, "&Edit", "&Both", nullptr, -1, nullptr},
    {kCmdCheckOnly, "&Edit", "&Check", nullptr, -1, nullptr},
    {ID_VIEW_TOOLBAR, "&View", "&Toolbar", nullptr, -1, nullptr},
    {ID_VIEW_STATUS_BAR, "&View", "&Status Bar", nullptr, -1, nullptr},
    {0, "&View", nullptr, nullptr, -1, nullptr},
    {kCmdLarge, "&View/Si&ze", "&Large", nullptr, -1, "Large size"},
    {kCmdSmall, "&View/Si&ze", "&Small", nullptr, -1, "Small size"},
};

}  // namespace

// The first string holds the seven fields that GetDocString returns, split at the line breaks. The
// second, docName, is empty, so the two breaks in a row must stay or later fields would shift.
void RegisterResources() {
  core::RegisterStringTable({
      {kResource, "Test Title\n\nTest\nTest Games (*.tgame)\n.tgame\nTest.Document\nTest Save"},
      {ID_FILE_OPEN, "Open one\nOpen"},
  });
  afx::RegisterCommandTable(kResource, kRows);
}

// Draws count pictures of 32 by 30 pixels side by side in consecutive Qt colours: six give red,
// green, blue, cyan, magenta and yellow, under a grey top row.
QImage ButtonStrip(int count) {
  QImage strip(32 * count, 30, QImage::Format_RGB32);
  for (int i = 0; i < count; ++i) {
    QPainter p(&strip);
    p.fillRect(32 * i, 0, 32, 30, QColor(Qt::GlobalColor(Qt::red + i)));
    p.fillRect(32 * i, 0, 32, 1, QColor(192, 192, 192));
  }
  return strip;
}

}  // namespace afxtest

using afxtest::Note;

// The class name and schema 1 are part of the saved bytes that tests build by hand, so a change
// here must be made there too.
IMPLEMENT_SERIAL(CTestDoc, CDocument, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CTestView, CView)
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

CTestDoc* CTestDoc::s_last = nullptr;
CTestView* CTestView::s_last = nullptr;
CTestFrame* CTestFrame::s_last = nullptr;

// kCmdBoth is handled here and in the view, which shows who gets it first. kCmdViewDocUpdate has
// its update handler here but its command handler in the view. kCmdCheckOnly has an update handler
// and no command handler.
CTestDoc::CTestDoc() {
  s_last = this;
  AddCommandHandler(afxtest::kCmdDoc, &CTestDoc::OnDoc);
  AddCommandHandler(afxtest::kCmdBoth, &CTestDoc::OnBoth);
  AddUpdateHandler(afxtest::kCmdDoc, &CTestDoc::OnUpdateAny);
  AddUpdateHandler(afxtest::kCmdViewDocUpdate, &CTestDoc::OnUpdateViewDoc);
  AddUpdateHandler(afxtest::kCmdCheckOnly, &CTestDoc::OnUpdateCheckOnly);
}

CTestDoc::~CTestDoc() {
  afxtest::Log().push_back("doc:deleted");
  // An older document that dies late must not wipe the pointer to a newer one.
  if (s_last == this) s_last = nullptr;
}

// The hook runs before the class record, so a test can throw with nothing read or written, or put
// bytes ahead of the record.
void CTestDoc::Serialize(CArchive& ar) {
  ++m_nSerializeCalls;
  m_bModifiedWhileSerializing = IsModified();
  if (m_onSerialize) m_onSerialize(ar);
  ar.SerializeClass(RUNTIME_CLASS(CTestDoc));
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_text.size());
    ar.Write(m_text.data(), static_cast<UINT>(m_text.size()));
  } else {
    DWORD size = 0;
    ar >> size;
    std::string text(size, '\0');
    // Read returns a short count when the data ends. The text went into a local, so with size 13
    // and 2 bytes left this throws before m_text is touched.
    if (ar.Read(text.data(), size) != size) throw CArchiveException(CArchiveException::endOfFile);
    m_text = text;
  }
}

// Logs the call but keeps m_text, so tests can tell whether a failed read changed the text.
void CTestDoc::DeleteContents() { afxtest::Log().push_back("doc:delete-contents"); }

void CTestDoc::OnDoc() { Note("doc", afxtest::kCmdDoc); }
void CTestDoc::OnBoth() { Note("doc", afxtest::kCmdBoth); }

void CTestDoc::OnUpdateViewDoc(CCmdUI* pCmdUI) {
  Note("doc:update", pCmdUI->m_nID);
  pCmdUI->Enable(afxtest::EnabledNow(pCmdUI->m_nID));
}

void CTestDoc::OnUpdateAny(CCmdUI* pCmdUI) {
  Note("doc:update", pCmdUI->m_nID);
  pCmdUI->Enable(afxtest::EnabledNow(pCmdUI->m_nID));
}

void CTestDoc::OnUpdateCheckOnly(CCmdUI* pCmdUI) {
  Note("doc:update", pCmdUI->m_nID);
  pCmdUI->SetCheck(1);
}

CTestView::CTestView() {
  s_last = this;
  AddCommandHandler(afxtest::kCmdView, &CTestView::OnView);
  AddCommandHandler(afxtest::kCmdBoth, &CTestView::OnBoth);
  AddCommandHandler(afxtest::kCmdViewDocUpdate, &CTestView::OnViewDocUpdate);
  AddUpdateHandler(afxtest::kCmdView, &CTestView::OnUpdateView);
}

CTestView::~CTestView() {
  afxtest::Log().push_back("view:deleted");
  if (s_last == this) s_last = nullptr;
}

// The base class goes first and its -1 is passed on. m_nCreateResult lets a test make creation
// fail after that point; the log entry tells whether the document was already attached.
int CTestView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;
  afxtest::Log().push_back(std::string("view:create:") + (GetDocument() != nullptr ? "doc" : "nodoc"));
  return m_nCreateResult;
}

void CTestView::OnPaint() {
  // Outside Qt's painting: the widget has no painter open.
  afxtest::Log().push_back(std::string("view:paint:") + (GetWidget()->paintingActive() ? "inside" : "outside"));
  CView::OnPaint();
}

// The surface size is logged beside the new size to show whether the surface has been resized by
// the time the view is told.
void CTestView::OnSize(UINT, int cx, int cy) {
  const gdi::Surface* s = wnd::WindowSurface(m_hWnd);
  afxtest::Log().push_back("view:size:" + std::to_string(cx) + "x" + std::to_string(cy) + " surface " +
                           (s != nullptr ? std::to_string(s->Width()) + "x" + std::to_string(s->Height()) : "none"));
}

void CTestView::OnLButtonDown(UINT, CPoint p) {
  afxtest::Log().push_back("view:ldown:" + std::to_string(p.x) + "," + std::to_string(p.y));
}
void CTestView::OnLButtonUp(UINT, CPoint p) {
  afxtest::Log().push_back("view:lup:" + std::to_string(p.x) + "," + std::to_string(p.y));
}
void CTestView::OnLButtonDblClk(UINT, CPoint p) {
  afxtest::Log().push_back("view:ldbl:" + std::to_string(p.x) + "," + std::to_string(p.y));
}
void CTestView::OnRButtonDown(UINT, CPoint p) {
  afxtest::Log().push_back("view:rdown:" + std::to_string(p.x) + "," + std::to_string(p.y));
}
void CTestView::OnMouseMove(UINT, CPoint p) {
  afxtest::Log().push_back("view:move:" + std::to_string(p.x) + "," + std::to_string(p.y));
}
void CTestView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT) {
  afxtest::Log().push_back("view:key:" + std::to_string(nChar) + "x" + std::to_string(nRepCnt));
}
void CTestView::OnTimer(UINT_PTR nIDEvent) { Note("view:timer", static_cast<UINT>(nIDEvent)); }

// A negative choice leaves the cursor to the base class, 0 hides it, and other values are ids of
// system cursors.
BOOL CTestView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  afxtest::Log().push_back("view:setcursor");
  if (m_nCursorChoice < 0) return CView::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(m_nCursorChoice == 0 ? nullptr : LoadCursor(nullptr, MAKEINTRESOURCE(m_nCursorChoice)));
  return FALSE;
}

void CTestView::OnView() { Note("view", afxtest::kCmdView); }
void CTestView::OnBoth() { Note("view", afxtest::kCmdBoth); }
void CTestView::OnViewDocUpdate() { Note("view", afxtest::kCmdViewDocUpdate); }
void CTestView::OnUpdateView(CCmdUI* pCmdUI) { pCmdUI->Enable(afxtest::EnabledNow(pCmdUI->m_nID)); }

CTestFrame::CTestFrame() {
  s_last = this;
  AddCommandHandler(afxtest::kCmdFrame, &CTestFrame::OnFrame);
  AddMessageHandler(kPingMessage, &CTestFrame::OnPing);
}

CTestFrame::~CTestFrame() {
  afxtest::Log().push_back("frame:deleted");
  if (s_last == this) s_last = nullptr;
}

// The style bit has to be cleared before the base class sees cs.
BOOL CTestFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~static_cast<LONG>(WS_MAXIMIZEBOX);
  return CFrameWnd::PreCreateWindow(cs);
}

// Returning -1 aborts creation, so a failed bar fails the frame. The base class runs before the
// bars are attached to this window.
int CTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  afxtest::Log().push_back("frame:create");
  if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadToolBar(4242)) return -1;
  m_wndToolBar.SetBitmap(afxtest::ButtonStrip(6));
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  if (!m_wndStatusBar.Create(this)) return -1;
  static const UINT kPanes[] = {ID_SEPARATOR, ID_SEPARATOR};
  m_wndStatusBar.SetIndicators(kPanes, 2);
  return 0;
}

// With a snap size set, left and top stay and the far edges move: left 100 and cx 640 give right
// 740. The result goes back through pRect. A cx of 0 leaves the rectangle alone.
void CTestFrame::OnSizing(UINT fwSide, LPRECT pRect) {
  Note("frame:sizing", fwSide);
  if (m_snapTo.cx > 0) {
    pRect->right = pRect->left + m_snapTo.cx;
    pRect->bottom = pRect->top + m_snapTo.cy;
  }
}

void CTestFrame::OnSize(UINT, int cx, int cy) {
  afxtest::Log().push_back("frame:size:" + std::to_string(cx) + "x" + std::to_string(cy));
}
void CTestFrame::OnActivateApp(BOOL bActive, DWORD) { Note("frame:activateapp", static_cast<UINT>(bActive)); }
void CTestFrame::OnDisplayChange(UINT, int cx, int cy) {
  afxtest::Log().push_back("frame:display:" + std::to_string(cx) + "x" + std::to_string(cy));
}
void CTestFrame::OnEnterMenuLoop(BOOL) { afxtest::Log().push_back("frame:entermenu"); }
void CTestFrame::OnExitMenuLoop(BOOL) { afxtest::Log().push_back("frame:exitmenu"); }
void CTestFrame::OnTimer(UINT_PTR nIDEvent) { Note("frame:timer", static_cast<UINT>(nIDEvent)); }

LRESULT CTestFrame::OnPing(WPARAM wParam, LPARAM) {
  Note("frame:ping", static_cast<UINT>(wParam));
  return 0;
}

void CTestFrame::OnFrame() { Note("frame", afxtest::kCmdFrame); }

CTestTemplate::CTestTemplate()
    : CSingleDocTemplate(afxtest::kResource, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                         RUNTIME_CLASS(CTestView)) {
  AddCommandHandler(afxtest::kCmdTemplate, &CTestTemplate::OnTemplate);
}

void CTestTemplate::OnTemplate() { Note("template", afxtest::kCmdTemplate); }

CTestApp::CTestApp() : CWinApp("Test App") {
  AddCommandHandler(afxtest::kCmdApp, &CTestApp::OnApp);
  AddCommandHandler(ID_FILE_NEW, &CWinApp::OnFileNew);
}

// The filter sees a message first, and TRUE from it stops the message before normal translation.
BOOL CTestApp::PreTranslateMessage(MSG* pMsg) {
  if (m_filter && m_filter(pMsg)) return TRUE;
  return CWinApp::PreTranslateMessage(pMsg);
}

void CTestApp::OnApp() { Note("app", afxtest::kCmdApp); }
