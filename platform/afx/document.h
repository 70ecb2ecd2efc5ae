#pragma once
// The framework's document: the data a program opens, changes and saves, with
// the flows around it. A program derives its document, writes Serialize and
// maps its commands in the constructor:
//
//   class CMyDoc : public CDocument {
//     DECLARE_SERIAL(CMyDoc)
//    public:
//     CMyDoc() { AddCommandHandler(ID_MY_COMMAND, &CMyDoc::OnMyCommand); }
//     void Serialize(CArchive& ar) override;  // the class record, then the body
//   };
//   IMPLEMENT_SERIAL(CMyDoc, CDocument, VERSIONABLE_SCHEMA | 1)
//
// Saving writes a temporary file that replaces the file only when complete:
// a save that fails says "Failed to save document." and leaves the old file as
// it was. Opening marks the document modified while it reads and clean after;
// when it fails, the document's path, title and modified flag are as before
// (its Serialize is expected to change nothing when it throws).
#include <vector>

#include "platform/afx/archive.h"
#include "platform/afx/cmd_target.h"
#include "platform/afx/cstring.h"
#include "platform/afx/exceptions.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  // Also the caption of the document's frames.
  virtual void SetTitle(LPCSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // The absolute path; the title becomes its file name. With bAddToMRU the file
  // goes to the top of the application's recent-file list.
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& GetViews() const { return m_views; }
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
  // The frames' captions after a new title.
  void UpdateFrameCounts();

  // Not modified: TRUE at once. Otherwise asks "Save changes to <title>?":
  // Yes saves (DoFileSave; its result is the result), No gives TRUE, Cancel FALSE.
  virtual BOOL SaveModified();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  virtual void PreCloseFrame(CFrameWnd*) {}

  // Empties the document (the default keeps everything).
  virtual void DeleteContents() {}
  // Empty, no path, not modified.
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
  // Closes the document's frames (and so its views), then deletes the document
  // when m_bAutoDelete is set.
  virtual void OnCloseDocument();
  // The message for a failed save or open: the archive's damaged-file causes
  // give "Unexpected file format.", anything else the default prompt.
  virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
  virtual void Serialize(CArchive& ar);

  // Saves under the path, or (null) under a name the user is asked for; with
  // bReplace the document then takes the name.
  virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
  // Under the document's path when it names an existing file that can be
  // written, else as DoSave(null).
  virtual BOOL DoFileSave();

  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  void OnFileSave();
  void OnFileSaveAs();

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bModified = FALSE;
  // Deleted by OnCloseDocument (the framework makes documents on the heap).
  BOOL m_bAutoDelete = TRUE;

 private:
  std::vector<CView*> m_views;
};
