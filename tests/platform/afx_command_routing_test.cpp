#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/afx/action_cmd_ui.h"
#include "tests/platform/afx_stack.h"

namespace {

using namespace afxtest;

class AfxRouting : public AfxStack {
 protected:
  // Runs the command as a menu would, now.
  void Run(UINT id) { frame_->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); }

  struct State {
    bool enabled;
    bool checked;
  };
  State Update(UINT id) {
    QAction* action = frame_->CommandAction(id);
    afx::ActionCmdUI ui(action, id);
    ui.DoUpdate(frame_, TRUE);
    return {action->isEnabled(), action->isChecked()};
  }
};

TEST_F(AfxRouting, TheFirstTargetWithAHandlerRunsTheCommand) {
  struct Case {
    UINT id;
    std::vector<std::string> ran;
  } cases[] = {
      {kCmdView, {"view:40001"}},
      {kCmdDoc, {"doc:update:40002", "doc:40002"}},  // its update handler is asked first
      {kCmdTemplate, {"template:40003"}},
      {kCmdFrame, {"frame:40004"}},
      {kCmdApp, {"app:40005"}},
      {kCmdBoth, {"view:40008"}},  // the view comes before the document
      {kCmdViewDocUpdate, {"doc:update:40007", "view:40007"}},
      {kCmdNobody, {}},
  };
  for (const Case& c : cases) {
    ClearLog();
    Run(c.id);
    EXPECT_EQ(Log(), c.ran) << c.id;
  }
}

TEST_F(AfxRouting, ACommandItsUpdateHandlerDisablesDoesNotRun) {
  Enabled()[kCmdDoc] = FALSE;
  Enabled()[kCmdViewDocUpdate] = FALSE;
  Run(kCmdDoc);
  Run(kCmdViewDocUpdate);
  EXPECT_FALSE(Logged("doc:40002"));
  EXPECT_FALSE(Logged("view:40007"));
  // A control's notification (lParam: the control) is not asked.
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(kCmdDoc, 0), 1);
  EXPECT_TRUE(Logged("doc:40002"));
}

TEST_F(AfxRouting, ItemsWithoutACommandHandlerAnywhereAreDisabled) {
  struct Case {
    UINT id;
    BOOL allow;  // what the update handlers say, where there are any
    State expected;
  } cases[] = {
      {kCmdView, TRUE, {true, false}},
      {kCmdView, FALSE, {false, false}},
      {kCmdApp, TRUE, {true, false}},         // no update handler; the application has the command
      {kCmdTemplate, TRUE, {true, false}},
      {kCmdNobody, TRUE, {false, false}},     // nobody handles it
      {kCmdCheckOnly, TRUE, {false, true}},   // checked, but nobody runs it
      {kCmdViewDocUpdate, TRUE, {true, false}},
      {kCmdViewDocUpdate, FALSE, {false, false}},  // the document's update handler decides
      {ID_FILE_NEW, TRUE, {true, false}},
      {ID_VIEW_TOOLBAR, TRUE, {true, true}},  // the check mark follows the bar
  };
  for (const Case& c : cases) {
    Enabled()[c.id] = c.allow;
    const State s = Update(c.id);
    EXPECT_EQ(s.enabled, c.expected.enabled) << c.id << " allow " << c.allow;
    EXPECT_EQ(s.checked, c.expected.checked) << c.id << " allow " << c.allow;
  }
}

TEST_F(AfxRouting, OnlyTheFirstUpdateHandlerRuns) {
  // The document's update handler answers for a command the view runs: the
  // template, frame and application are not asked.
  ClearLog();
  Update(kCmdViewDocUpdate);
  EXPECT_EQ(Log(), std::vector<std::string>{"doc:update:40007"});
}

TEST_F(AfxRouting, AMenuUpdatesItsItemsWhenItOpens) {
  auto* window = qobject_cast<QMainWindow*>(frame_->GetWidget());
  QMenu* edit = nullptr;
  for (QAction* top : window->menuBar()->actions()) {
    if (top->text() == "&Edit") edit = top->menu();
  }
  ASSERT_NE(edit, nullptr);
  Enabled()[kCmdDoc] = FALSE;
  emit edit->aboutToShow();
  EXPECT_FALSE(frame_->CommandAction(kCmdDoc)->isEnabled());
  EXPECT_FALSE(frame_->CommandAction(kCmdNobody)->isEnabled());
  EXPECT_TRUE(frame_->CommandAction(kCmdFrame)->isEnabled());
  EXPECT_TRUE(frame_->CommandAction(kCmdCheckOnly)->isChecked());
  Enabled()[kCmdDoc] = TRUE;
  emit edit->aboutToShow();
  EXPECT_TRUE(frame_->CommandAction(kCmdDoc)->isEnabled());
}

class CBaseTarget : public CCmdTarget {
 public:
  CBaseTarget() {
    AddCommandHandler(1, &CBaseTarget::One);
    AddCommandHandler(2, &CBaseTarget::Two);
  }
  std::vector<std::string> ran;
  void One() { ran.push_back("base:1"); }
  void Two() { ran.push_back("base:2"); }
};

class CDerivedTarget : public CBaseTarget {
 public:
  CDerivedTarget() { AddCommandHandler(1, &CDerivedTarget::MyOne); }
  void MyOne() { ran.push_back("derived:1"); }
};

TEST(AfxCommandMap, ADerivedClassEntryHidesItsBaseClassEntry) {
  CDerivedTarget target;
  EXPECT_TRUE(target.OnCmdMsg(1, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(target.OnCmdMsg(2, CN_COMMAND, nullptr, nullptr));
  EXPECT_FALSE(target.OnCmdMsg(3, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(target.ran, (std::vector<std::string>{"derived:1", "base:2"}));
  // Looking a handler up runs nothing.
  AFX_CMDHANDLERINFO info{nullptr};
  EXPECT_TRUE(target.OnCmdMsg(1, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &target);
  EXPECT_EQ(target.ran.size(), 2u);
}

}  // namespace
