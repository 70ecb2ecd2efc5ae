// The application's documents: templates, opening files, the shell command.
#include <QFileInfo>

#include "platform/afx/afx_message_box.h"
#include "platform/afx/command_ids.h"
#include "platform/afx/command_line.h"
#include "platform/afx/doc_template.h"
#include "platform/afx/document.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/framework_strings.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"

// Keeps the list of document templates and passes requests to open, create, save or close
// documents on to them. A path from the file dialog or the shell command goes through
// CWinApp::OpenDocumentFile, which asks the templates how well they match and lets the best one
// open it. Registration order matters: the first template serves OnFileNew, lends its filter to a
// dialog called without a template, and wins a tie between equal matches. Null templates are
// dropped on entry, so the loops use the stored pointers unchecked.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate != nullptr) m_templates.push_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
  if (lpszFileName == nullptr || *lpszFileName == '\0') return nullptr;
  // Made absolute before matching, so a relative name from the command line reaches the templates
  // as a full path.
  const CString full(QFileInfo(QString::fromUtf8(lpszFileName)).absoluteFilePath().toUtf8().toStdString());
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  CDocument* open = nullptr;
  for (CDocTemplate* t : m_templates) {
    CDocument* match = nullptr;
    const CDocTemplate::Confidence c = t->MatchDocType(full, match);
    // Strictly greater, so the earlier template keeps a tie, and one that answers noAttempt never
    // becomes best.
    if (c > bestMatch) {
      bestMatch = c;
      best = t;
      open = match;
    }
    if (c == CDocTemplate::yesAlreadyOpen) break;
  }
  // A document that is already open is brought forward and returned instead of being loaded again;
  // views without a parent frame are passed over.
  if (bestMatch == CDocTemplate::yesAlreadyOpen && open != nullptr) {
    for (CView* view : open->GetViews()) {
      if (CFrameWnd* frame = view->GetParentFrame()) frame->ActivateFrame();
    }
    return open;
  }
  if (best == nullptr) {
    AfxMessageBox(AfxFrameworkString(AFX_IDP_FAILED_TO_OPEN_DOC));
    return nullptr;
  }
  return best->OpenDocumentFile(full);
}

void CWinApp::OnFileNew() {
  if (m_templates.empty()) {
    AfxMessageBox(AfxFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
    return;
  }
  // A null path asks the template for a new, untitled document.
  m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CString name;
  if (!DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
  OpenDocumentFile(name);
}

void CWinApp::OnAppExit() {
  // SendMessage returns only after the window has handled WM_CLOSE, so its own close handling
  // still decides what happens.
  if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::SaveAllModified() {
  for (CDocTemplate* t : m_templates) {
    // The first refusal ends the round; later templates are not asked.
    if (!t->SaveAllModified()) return FALSE;
  }
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (CDocTemplate* t : m_templates) t->CloseAllDocuments(bEndSession);
}

void CWinApp::HideApplication() {
  if (m_pMainWnd != nullptr) m_pMainWnd->ShowWindow(SW_HIDE);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
  CDocTemplate* t = pTemplate != nullptr ? pTemplate : (m_templates.empty() ? nullptr : m_templates.front());
  CString filter;
  CString ext;
  if (t != nullptr) {
    CString name;
    if (t->GetDocString(name, CDocTemplate::filterName) && t->GetDocString(ext, CDocTemplate::filterExt) &&
        !name.IsEmpty() && !ext.IsEmpty()) {
      // The extension must carry its dot: name "Maps" and ext ".map" give "Maps|*.map||", a
      // description, a pattern and the closing double bar.
      filter = name + "|*" + ext + "||";
    }
  }
  CFileDialog dialog(bOpenFileDialog, ext.IsEmpty() ? nullptr : ext.GetString(), fileName,
                     lFlags | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                     filter.IsEmpty() ? nullptr : filter.GetString());
  // Held in a local because lpstrTitle only points at the text, which has to live until DoModal
  // returns.
  const CString title = AfxFrameworkString(nIDSTitle);
  dialog.m_ofn.lpstrTitle = title;
  // On cancel fileName keeps the value the caller passed in.
  if (dialog.DoModal() != IDOK) return FALSE;
  fileName = dialog.GetPathName();
  return TRUE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) { AfxParseCommandLine(m_args, rCmdInfo); }

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // The command is routed first, so a handler for ID_FILE_NEW can take the place of the
      // default OnFileNew.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      // OnFileNew returns nothing, so success is judged by whether a main window exists.
      return m_pMainWnd != nullptr ? TRUE : FALSE;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr ? TRUE : FALSE;
    default: return TRUE;
  }
}
