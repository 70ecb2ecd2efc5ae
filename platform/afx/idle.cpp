/*
 * Runs the application's OnIdle from one QObject on the Qt event loop. A repeating timer and
 * one-shot requests both end in Run, which makes a bounded series of OnIdle calls and counts it as
 * one pass.
 */
#include "platform/afx/idle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "platform/afx/win_app.h"

namespace {

class IdleEngine : public QObject {
 public:
  IdleEngine() : QObject(qApp) {
    pace_.setInterval(afx::kIdlePeriodMs);
    pace_.setTimerType(Qt::CoarseTimer);
    connect(&pace_, &QTimer::timeout, this, [this] { Run(); });
    pace_.start();
  }

  void Request(bool afterInput) {
    if (queued_) return;
    queued_ = true;
    // After input, once the input has been handled; otherwise the pace decides.
    const int wait = afterInput ? 0 : afx::kIdlePeriodMs;
    QTimer::singleShot(wait, this, [this] {
      queued_ = false;
      Run();
    });
  }

  long passes = 0;

 private:
  void Run() {
    CWinApp* app = AfxGetApp();
    // running_ keeps a pass from starting inside another when OnIdle itself spins an event loop
    // and the timer fires there.
    if (app == nullptr || running_) return;
    // Modal loops of boxes, dialogs and menus have no idle time of their own.
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return;
    running_ = true;
    ++passes;
    // OnIdle gets 0, 1, 2 and so on until it returns FALSE, at most eight calls, so a handler that
    // keeps asking for more still lets events through.
    for (LONG count = 0; count < 8 && app->OnIdle(count); ++count) {
    }
    running_ = false;
  }

  QTimer pace_;
  bool queued_ = false;
  bool running_ = false;
};

QPointer<IdleEngine>& Engine() {
  static QPointer<IdleEngine> engine;
  return engine;
}

}  // namespace

void afx::StartIdleProcessing() {
  if (Engine().isNull() && qApp != nullptr) Engine() = new IdleEngine;
}

void afx::RequestIdle(bool afterInput) {
  StartIdleProcessing();
  if (!Engine().isNull()) Engine()->Request(afterInput);
}

long afx::IdlePassCount() { return Engine().isNull() ? 0 : Engine()->passes; }
