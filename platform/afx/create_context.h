#pragma once
// What the framework hands a frame and its view while it creates them: the
// view's class, the document they show and the template behind them. It
// travels in CREATESTRUCT::lpCreateParams.
#include "platform/afx/runtime_class.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};
