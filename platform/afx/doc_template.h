#pragma once
// Document templates: which document, frame and view classes go together, the
// document strings of the template's resource, and how a file is opened or a
// new document made. The program has one single-document template:
//
//   auto* t = new CSingleDocTemplate(128, RUNTIME_CLASS(CMyDoc), RUNTIME_CLASS(CMainFrame),
//                                    RUNTIME_CLASS(CMyView));
//   AddDocTemplate(t);  // the application owns it from then on
//
// The document strings are the string-table entry of the resource id: seven
// fields separated by "\n" (see DocStringIndex).
#include <vector>

#include "platform/afx/cmd_target.h"
#include "platform/afx/cstring.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 public:
  enum DocStringIndex {
    windowTitle,      // the main window's caption
    docName,          // the name of a new document ("" gives "Untitled")
    fileNewName,
    filterName,       // the file prompt's filter text
    filterExt,        // ".ext"
    regFileTypeId,
    regFileTypeName,
  };
  enum Confidence {
    noAttempt,
    maybeAttemptForeign,
    maybeAttemptNative,
    yesAttemptForeign,
    yesAttemptNative,
    yesAlreadyOpen,
  };

  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);
  ~CDocTemplate() override;

  // FALSE, and the string empty, when the field is missing.
  virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
  // The template's own documents' paths give yesAlreadyOpen, the filter
  // extension (any letter case) yesAttemptNative, anything else
  // yesAttemptForeign. rpDocMatch gets the open document, or null.
  virtual Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch);

  // Null: a new document. Otherwise the file is opened into a document.
  // The document, or null on failure (already reported).
  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;

  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  const std::vector<CDocument*>& GetDocuments() const { return m_docs; }

  virtual CDocument* CreateNewDocument();
  // The frame (hidden) with its view for the document; null on failure.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);

  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;

 protected:
  std::vector<CDocument*> m_docs;
};

// One document at a time, in one frame: opening another file or making a new
// document reuses them, after the offer to save the one open.
class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)

 public:
  using CDocTemplate::CDocTemplate;

  // The save offer first (Cancel: null). A failed open leaves the document as
  // it was, with its title, path and modified flag.
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  void SetDefaultTitle(CDocument* pDocument) override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;

  CDocument* m_pOnlyDoc = nullptr;
};
