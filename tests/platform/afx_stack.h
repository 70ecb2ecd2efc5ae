#pragma once
// The test program made as the framework makes a program: the application,
// the template, a new document with its frame (hidden) and view. Message
// boxes are answered by the test; what they asked is kept.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wnd/message_box.h"
#include "tests/common/test_environment.h"
#include "tests/platform/afx_fixtures.h"

namespace afxtest {

inline void Pump(int ms = 0) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (clock.elapsed() < ms);
}

inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

struct AskedBox {
  std::string text;
  UINT type;
};

class AfxStack : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterResources();
    ClearLog();
    Enabled().clear();
    app_ = std::make_unique<CTestApp>();
    app_->m_nCmdShow = SW_HIDE;
    tmpl_ = new CTestTemplate;
    app_->AddDocTemplate(tmpl_);
    AnswerBoxes(IDNO);
    doc_ = static_cast<CTestDoc*>(tmpl_->OpenDocumentFile(nullptr));
    ASSERT_NE(doc_, nullptr);
    frame_ = CTestFrame::s_last;
    view_ = CTestView::s_last;
    ASSERT_NE(frame_, nullptr);
    ASSERT_NE(view_, nullptr);
    asked_.clear();
  }

  void TearDown() override {
    CFileDialog::SetAnswer(nullptr);
    AnswerBoxes(IDNO);
    if (app_->m_pMainWnd != nullptr) app_->CloseAllDocuments(FALSE);
    Pump();
    wnd::SetMessageBoxAnswer(nullptr);
    app_.reset();
  }

  // Every box is answered with the result; the questions are kept in asked_.
  void AnswerBoxes(int result) {
    wnd::SetMessageBoxAnswer([this, result](HWND, LPCSTR text, LPCSTR, UINT type) {
      asked_.push_back({text != nullptr ? text : "", type});
      return result;
    });
  }

  std::unique_ptr<CTestApp> app_;
  CTestTemplate* tmpl_ = nullptr;
  CTestDoc* doc_ = nullptr;
  CTestFrame* frame_ = nullptr;
  CTestView* view_ = nullptr;
  std::vector<AskedBox> asked_;
};

}  // namespace afxtest
