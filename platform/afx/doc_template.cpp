/*
 * Ties document, frame and view classes together and runs the sequence that opens a file or starts
 * a new document. OpenDocumentFile offers to save the document in use or creates one, finds or
 * builds its frame, loads or resets the contents, and only then has the frame do its initial
 * update. Template and document point at each other, so AddDocument, RemoveDocument and both
 * destructors keep m_docs and m_pDocTemplate in step. The single-document template also tracks
 * m_pOnlyDoc, which decides between reuse and creation.
 */
#include "platform/afx/doc_template.h"

#include <QFileInfo>

#include <algorithm>

#include "platform/afx/afx_message_box.h"
#include "platform/afx/create_context.h"
#include "platform/afx/document.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/framework_strings.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {

QString AbsolutePath(LPCSTR path) { return QFileInfo(QString::fromUtf8(path != nullptr ? path : "")).absoluteFilePath(); }

// The first view that has a parent frame decides; null means OpenDocumentFile must build a frame.
CFrameWnd* FrameOf(CDocument* doc) {
  for (CView* view : doc->GetViews()) {
    if (CFrameWnd* frame = view->GetParentFrame()) return frame;
  }
  return nullptr;
}

}  // namespace

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate() {
  // The documents are not deleted here. Clearing their back pointer keeps a document that outlives
  // the template from calling RemoveDocument on it.
  for (CDocument* doc : m_docs) doc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  rString.Empty();
  if (m_strDocStrings.IsEmpty()) return FALSE;
  int start = 0;
  // Skips one newline per index. With "Main\nGame", docName (1) gives "Game", while fileNewName
  // (2) finds no second newline and returns FALSE. A field that is present but empty still returns
  // TRUE.
  for (int i = 0; i < static_cast<int>(index); ++i) {
    start = m_strDocStrings.Find('\n', start);
    if (start < 0) return FALSE;
    ++start;
  }
  const int end = m_strDocStrings.Find('\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return TRUE;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  const QString path = AbsolutePath(lpszPathName);
  for (CDocument* doc : m_docs) {
    // Pathless documents are skipped, since a null or empty argument would otherwise match them:
    // both sides would yield the same AbsolutePath.
    if (!doc->GetPathName().IsEmpty() && AbsolutePath(doc->GetPathName()) == path) {
      rpDocMatch = doc;
      return yesAlreadyOpen;
    }
  }
  CString ext;
  const CString name(lpszPathName != nullptr ? lpszPathName : "");
  const int dot = name.ReverseFind('.');
  // The comparison starts at the last dot and includes it, so "a.old.CHS" matches a filterExt of
  // ".chs" but not one of "chs".
  if (GetDocString(ext, filterExt) && !ext.IsEmpty() && dot >= 0 && name.Mid(dot).CompareNoCase(ext) == 0) {
    return yesAttemptNative;
  }
  return yesAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
  if (pDoc == nullptr || std::find(m_docs.begin(), m_docs.end(), pDoc) != m_docs.end()) return;
  m_docs.push_back(pDoc);
  pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  const auto it = std::find(m_docs.begin(), m_docs.end(), pDoc);
  if (it == m_docs.end()) return;
  m_docs.erase(it);
  pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* object = m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr;
  auto* doc = dynamic_cast<CDocument*>(object);
  if (doc == nullptr) {
    // An object of a class not derived from CDocument is discarded here, as no one else holds it.
    delete object;
    return nullptr;
  }
  // This call is virtual: in a single-document template it also sets m_pOnlyDoc.
  AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* object = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(object);
  if (frame == nullptr) {
    delete object;
    return nullptr;
  }
  // On failure the frame has deleted itself.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  if (pFrame != nullptr) pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
  // The first document whose save is cancelled or fails stops the loop, and the later ones are not
  // asked.
  for (CDocument* doc : std::vector<CDocument*>(m_docs)) {
    if (!doc->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // OnCloseDocument may delete the document, whose destructor erases it from m_docs, so the loop
  // runs over a copy.
  for (CDocument* doc : std::vector<CDocument*>(m_docs)) doc->OnCloseDocument();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = m_pOnlyDoc;
  CFrameWnd* frame = nullptr;
  BOOL created = FALSE;
  if (doc != nullptr) {
    if (!doc->SaveModified()) return nullptr;
    frame = FrameOf(doc);
  } else {
    doc = CreateNewDocument();
    if (doc == nullptr) {
      AfxMessageBox(AfxFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
      return nullptr;
    }
    created = TRUE;
  }
  if (frame == nullptr) {
    // The document must survive a frame that fails half-way.
    const BOOL autoDelete = doc->m_bAutoDelete;
    // If the frame fails after attaching a view, removing that last view would otherwise close and
    // delete the document, and the lines below would use a dangling pointer.
    doc->m_bAutoDelete = FALSE;
    frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
      AfxMessageBox(AfxFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
      // A reused document stays with the template; one made in this call goes, and its destructor
      // unregisters it and resets m_pOnlyDoc.
      if (created) delete doc;
      return nullptr;
    }
  }
  if (lpszPathName == nullptr) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      if (created) frame->DestroyWindow();
      return nullptr;
    }
  } else {
    CWaitCursor wait;
    // OnOpenDocument restores on failure only the flag it finds, which is the FALSE set next, so
    // the real value is kept here.
    const BOOL wasModified = doc->IsModified();
    doc->SetModifiedFlag(FALSE);
    if (!doc->OnOpenDocument(lpszPathName)) {
      if (created) {
        frame->DestroyWindow();  // and with its view the document
      } else {
        // Untouched: title, path and modified flag as before the attempt.
        doc->SetModifiedFlag(wasModified);
      }
      return nullptr;
    }
    doc->SetPathName(lpszPathName);
  }
  CWinApp* app = AfxGetApp();
  // The main window is set before the initial update, and an existing one is not replaced.
  if (created && app != nullptr && app->m_pMainWnd == nullptr) app->m_pMainWnd = frame;
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString name;
  if (!GetDocString(name, docName) || name.IsEmpty()) name = AfxFrameworkString(AFX_IDS_UNTITLED);
  pDocument->SetTitle(name);
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  // The first document registered stays the reused one until RemoveDocument clears it.
  if (m_pOnlyDoc == nullptr) m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}
