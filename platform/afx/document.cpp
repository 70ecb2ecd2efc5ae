/*
 * Implements the life of a document: attaching views, prompting for unsaved changes, loading,
 * saving and closing. Load and save both run Serialize through a CArchive, and failures end in
 * ReportSaveLoadException and a FALSE result. A save command passes through DoFileSave to DoSave,
 * which settles the name, and on to OnSaveDocument, which writes through CSaveFile. The modified
 * flag drives the save prompt, while m_bAutoDelete decides whether losing the last view or closing
 * also deletes the object. Documents and views hold raw pointers to each other, which AddView and
 * RemoveView must update together.
 */
#include "platform/afx/document.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "platform/afx/afx_message_box.h"
#include "platform/afx/command_ids.h"
#include "platform/afx/doc_template.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/framework_strings.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

// The archive's file during a save: bytes go to a temporary file beside the
// target, which replaces the target only in Commit.
class CSaveFile : public CFile {
 public:
  // The path is stored in the base class as well, so that ExceptionFor can name the file.
  explicit CSaveFile(const QString& path) : m_file(path) { SetFilePath(path.toUtf8().constData()); }

  BOOL OpenForWriting(CFileException* error) {
    if (m_file.open(QIODevice::WriteOnly)) return TRUE;
    *error = ExceptionFor(m_file.error());
    return FALSE;
  }
  UINT Read(void*, UINT) override { throw CFileException(CFileException::accessDenied, EBADF, GetFilePath()); }
  void Write(const void* buffer, UINT count) override {
    // A short write counts as a failure and throws, which takes OnSaveDocument to its Abort path.
    // A zero count skips the write.
    if (count != 0 && m_file.write(static_cast<const char*>(buffer), count) != static_cast<qint64>(count)) {
      throw ExceptionFor(m_file.error());
    }
  }
  // Flush and Close do nothing on purpose of the protocol: closing must not publish the file, as
  // only Commit replaces the target.
  void Flush() override {}
  void Close() override {}
  // Cancelling also makes a later commit fail, so the target keeps its old contents.
  void Abort() override { m_file.cancelWriting(); }
  std::uint64_t GetLength() const override { return static_cast<std::uint64_t>(m_file.size()); }
  void Commit() {
    if (!m_file.commit()) throw ExceptionFor(m_file.error());
  }

 private:
  CFileException ExceptionFor(QFileDevice::FileError e) const {
    // Errors not listed below stay generic; the OS error is passed as -1 because Qt's error enum
    // is not an errno value.
    int cause = CFileException::genericException;
    if (e == QFileDevice::PermissionsError) cause = CFileException::accessDenied;
    if (e == QFileDevice::ResourceError) cause = CFileException::diskFull;
    if (e == QFileDevice::OpenError) cause = CFileException::badPath;
    return CFileException(cause, -1, GetFilePath());
  }

  QSaveFile m_file;
};

// These causes point to the file's contents rather than to the reading itself, and select the
// invalid-format message.
bool IsDamagedFileCause(int cause) {
  return cause == CArchiveException::endOfFile || cause == CArchiveException::badClass ||
         cause == CArchiveException::badSchema || cause == CArchiveException::badIndex;
}

}  // namespace

CDocument::CDocument() {
  AddCommandHandler(ID_FILE_SAVE, &CDocument::OnFileSave);
  AddCommandHandler(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs);
}

CDocument::~CDocument() {
  // Views may outlive the document, so their pointers are cleared before it goes.
  for (CView* view : m_views) view->m_pDocument = nullptr;
  if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle;
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  const QFileInfo info(QString::fromUtf8(lpszPathName != nullptr ? lpszPathName : ""));
  // For "games/a.chs" the stored path is absolute and the title becomes "a.chs". An empty or null
  // path leaves both empty.
  m_strPathName = CString(info.absoluteFilePath().toUtf8().toStdString());
  SetTitle(info.fileName().toUtf8().constData());
  if (bAddToMRU) {
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
  }
}

void CDocument::AddView(CView* pView) {
  // Adding a view twice is ignored, so one RemoveView is enough to detach it.
  if (pView == nullptr || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

// Removing the last view can delete this document through OnCloseDocument, so a caller must not
// use the document afterwards unless m_bAutoDelete is off.
void CDocument::RemoveView(CView* pView) {
  const auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  m_views.erase(it);
  pView->m_pDocument = nullptr;
  // The last view gone: so is the document (not while it closes itself).
  if (m_views.empty() && m_bAutoDelete) OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (CView* view : std::vector<CView*>(m_views)) {
    // The sender is passed along but not updated itself; a null pSender updates every view.
    if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::UpdateFrameCounts() {
  for (CView* view : m_views) {
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strTitle;
  if (name.IsEmpty()) name = AfxFrameworkString(AFX_IDS_UNTITLED);
  CString prompt;
  AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDCANCEL: return FALSE;
    // A failed or cancelled save returns FALSE too, so the caller stops just as it does for
    // Cancel.
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  // With the path gone, the next save asks for a name. The title is left alone, as the
  // single-document template sets it before this call.
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
  CFileException opened;
  CFile file;
  // The file is opened before DeleteContents, so a missing or locked file costs the current
  // contents nothing.
  if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &opened)) {
    ReportSaveLoadException(lpszPathName, &opened, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  const BOOL wasModified = IsModified();
  DeleteContents();
  SetModifiedFlag(TRUE);  // changed while it is read
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    CWaitCursor wait;
    // A zero-length file has no record to read, so it skips Serialize and opens successfully
    // instead of hitting the end of the file.
    if (file.GetLength() != 0) Serialize(ar);
    ar.Close();
    file.Close();
  } catch (CException& e) {
    file.Abort();
    // Nothing was taken from the file: the document stays as it was.
    SetModifiedFlag(wasModified);
    ReportSaveLoadException(lpszPathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  } catch (const std::exception&) {
    // Out of memory for what a damaged file claims, say.
    file.Abort();
    SetModifiedFlag(wasModified);
    ReportSaveLoadException(lpszPathName, nullptr, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
  // Declared outside the try block so that it outlives the archive using it and the handlers can
  // still call Abort.
  CSaveFile file(QString::fromUtf8(lpszPathName != nullptr ? lpszPathName : ""));
  CFileException opened;
  if (!file.OpenForWriting(&opened)) {
    ReportSaveLoadException(lpszPathName, &opened, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  try {
    // With bNoFlushOnDelete the destructor does not flush, so an exception in Serialize writes no
    // leftover buffer; a normal save depends on the explicit Close.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    CWaitCursor wait;
    Serialize(ar);
    ar.Close();
    // Commit must follow ar.Close, which hands over the archive's last buffered bytes; the other
    // way round the target would be cut short.
    file.Commit();
  } catch (CException& e) {
    file.Abort();
    ReportSaveLoadException(lpszPathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  } catch (const std::exception&) {
    file.Abort();
    ReportSaveLoadException(lpszPathName, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  // Reached only after the commit, so a failed save still counts as modified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // The views go with their frames; the document must outlive them.
  const BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  // Destroying one frame can detach several views, so the loop takes the front view afresh each
  // time instead of iterating.
  while (!m_views.empty()) {
    CView* view = m_views.front();
    CFrameWnd* frame = view->GetParentFrame();
    if (frame == nullptr) {
      RemoveView(view);
      continue;
    }
    PreCloseFrame(frame);
    frame->DestroyWindow();
    // If the view is already detached, RemoveView finds no match and returns without dereferencing
    // the pointer.
    RemoveView(view);  // in case the frame kept it
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  // Must stay the last statement, since no member exists after it.
  if (m_bAutoDelete) delete this;
}

void CDocument::ReportSaveLoadException(LPCSTR, CException* e, BOOL bSaving, UINT nIDPDefault) {
  UINT prompt = nIDPDefault != 0 ? nIDPDefault : (bSaving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC);
  // A null e, passed for exceptions outside CException, makes the cast null and keeps the default
  // prompt.
  if (const auto* archive = dynamic_cast<const CArchiveException*>(e)) {
    if (IsDamagedFileCause(archive->m_cause)) prompt = AFX_IDP_FAILED_INVALID_FORMAT;
  }
  AfxMessageBox(AfxFrameworkString(prompt), MB_ICONEXCLAMATION);
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  CString name = lpszPathName != nullptr ? CString(lpszPathName) : CString();
  if (name.IsEmpty()) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return FALSE;
    // The prompt proposes the file's name, or the title for a new document.
    name = m_strPathName;
    if (bReplace && name.IsEmpty()) {
      name = m_strTitle.IsEmpty() ? AfxFrameworkString(AFX_IDS_UNTITLED) : m_strTitle;
      CString ext;
      // The title "Game1" with filterExt ".chs" is proposed as "Game1.chs"; a title with a dot
      // anywhere, such as "v1.2", gets no extension.
      if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty() &&
          name.Find('.') < 0) {
        name += ext;
      }
    }
    if (!app->DoPromptFileName(name, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                               OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate)) {
      return FALSE;
    }
  }
  // A failed save leaves the file as it was: nothing to delete here.
  if (!OnSaveDocument(name)) return FALSE;
  // Saving a copy (bReplace FALSE) keeps the document's own path and title.
  if (bReplace) SetPathName(name);
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  const QFileInfo info(QString::fromUtf8(m_strPathName.GetString()));
  // A file nobody may write counts as read-only, also for a user who could.
  const bool readOnly = !info.isWritable() || (info.permissions() & (QFileDevice::WriteOwner |
                                                                     QFileDevice::WriteGroup | QFileDevice::WriteOther)) == 0;
  // A new document, a file since deleted and a read-only file all lead to the name prompt.
  if (m_strPathName.IsEmpty() || !info.isFile() || readOnly) return DoSave(nullptr);
  return DoSave(m_strPathName);
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The document's own handlers come first; the template sees only commands they leave unhandled.
  if (CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}
