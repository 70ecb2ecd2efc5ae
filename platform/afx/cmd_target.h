#pragma once
// Command targets: the objects a command id is routed through (the active view,
// its document, the document template, the frame, the application), each with
// its own table of command handlers and update handlers.
//
// A class fills its table in its constructor; an entry for an id replaces the
// one a base class made, as a derived class's message map hides its base's:
//
//   CMyDoc::CMyDoc() {
//     AddCommandHandler(ID_FILE_SAVE, &CMyDoc::OnFileSave);
//     AddUpdateHandler(ID_FILE_SAVE, &CMyDoc::OnUpdateFileSave);
//   }
//   void CMyDoc::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(CanSave()); }
//
// Routing asks each target in turn (OnCmdMsg) and stops at the first that has
// an entry for the id: one command handler runs, or one update handler.
#include <functional>
#include <map>
#include <type_traits>
#include <utility>

#include "platform/afx/runtime_class.h"
#include "platform/afx/window_structs.h"
#include "platform/core/win_types.h"

class CCmdUI;
class CCmdTarget;

// Notification codes OnCmdMsg routes: a command, or the update of its item.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// Filled, instead of running the handler, when a command is only looked up.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // nCode CN_COMMAND: runs this target's handler for nID, or only reports that
  // there is one when pHandlerInfo is given. CN_UPDATE_COMMAND_UI: runs the
  // update handler with pCmdUI. Any other code is a control's notification
  // (BN_CLICKED is 0, so a button's click is its command). TRUE when found.
  // Targets that pass commands on (views, documents, frames) override this.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor, counted: shown from the first Begin to the last End.
  void BeginWaitCursor();
  void EndWaitCursor();
  // Shows it again while the count is above 0 (after a box replaced it).
  void RestoreWaitCursor();

 protected:
  template <class T>
  void AddCommandHandler(UINT nID, void (T::*handler)()) {
    m_commands[{nID, CN_COMMAND}] = Bind(handler);
  }
  template <class T>
  void AddUpdateHandler(UINT nID, void (T::*handler)(CCmdUI*)) {
    T* self = Self<T>();
    m_updates[nID] = [self, handler](CCmdUI* ui) { (self->*handler)(ui); };
  }
  // A control's notification, e.g. (2035, CBN_SELCHANGE).
  template <class T>
  void AddControlHandler(UINT nID, UINT nCode, void (T::*handler)()) {
    m_commands[{nID, static_cast<int>(nCode)}] = Bind(handler);
  }
  void RemoveCommandHandler(UINT nID) { m_commands.erase({nID, CN_COMMAND}); }
  void RemoveUpdateHandler(UINT nID) { m_updates.erase(nID); }

  // Whether this target's own table has an entry.
  BOOL HasCommandHandler(UINT nID, int nCode = CN_COMMAND) const;
  BOOL HasUpdateHandler(UINT nID) const;

  template <class T>
  T* Self() {
    static_assert(std::is_base_of_v<CCmdTarget, T>, "handlers belong to a command target");
    return static_cast<T*>(this);
  }

 private:
  template <class T>
  std::function<void()> Bind(void (T::*handler)()) {
    T* self = Self<T>();
    return [self, handler] { (self->*handler)(); };
  }

  std::map<std::pair<UINT, int>, std::function<void()>> m_commands;
  std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
};

// The item a command's update handler is asked about: a menu item, a toolbar
// button, or a test (CTestCmdUI). The framework calls DoUpdate.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked
  virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
  virtual void SetText(LPCSTR lpszText);

  // Routes the update through the target. With bDisableIfNoHndler, an item
  // whose update handlers did not call Enable is enabled exactly when some
  // target has a command handler for it. TRUE when an update handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  BOOL m_bEnableChanged = FALSE;  // set by Enable
};

// Asks only whether a command is enabled now (menus, buttons and accelerators
// check it again before their command runs).
class CTestCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int) override {}
  void SetText(LPCSTR) override {}
  BOOL m_bEnabled = TRUE;
};

// Shows the wait cursor for its lifetime.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};

namespace afx {
// How many wait cursors are open now (0: none shown).
int WaitCursorCount();
}  // namespace afx
