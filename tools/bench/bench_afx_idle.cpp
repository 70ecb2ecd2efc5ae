// What the framework's idle time costs: one pass over a toolbar's update
// handlers, and the share of one core the event loop uses while a frame with
// its toolbar waits for input (the idle pace runs ten passes a second).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <sys/resource.h>

#include <cstdlib>

#include "platform/afx/afxwin.h"
#include "platform/afx/idle.h"
#include "platform/core/string_table.h"

namespace {

constexpr UINT kResource = 9300;
constexpr UINT kFirst = 41000;
constexpr int kButtons = 10;

class CBenchDoc : public CDocument {
  DECLARE_DYNCREATE(CBenchDoc)

 public:
  CBenchDoc() {
    // Each button id gets both a command and an update handler in the document, so an idle pass
    // has a handler to find for every button.
    for (UINT id = kFirst; id < kFirst + kButtons; ++id) {
      AddCommandHandler(id, &CBenchDoc::OnCommand);
      AddUpdateHandler(id, &CBenchDoc::OnUpdate);
    }
  }
  void OnCommand() {}
  // Enables the odd ids and disables the even ones, giving five buttons of each state.
  void OnUpdate(CCmdUI* ui) { ui->Enable((ui->m_nID & 1) != 0); }
};

class CBenchView : public CView {
  DECLARE_DYNCREATE(CBenchView)
};

class CBenchFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CBenchFrame)

 public:
  // Returning -1 reports that creation failed; the toolbar needs the frame to exist, so the base
  // class goes first.
  int OnCreate(LPCREATESTRUCT cs) override {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!m_wndToolBar.Create(this)) return -1;
    UINT ids[kButtons];
    for (int i = 0; i < kButtons; ++i) ids[i] = kFirst + static_cast<UINT>(i);
    m_wndToolBar.SetButtons(ids, kButtons);
    // One strip for all buttons, 32 by 30 pixels for each of the ten.
    QImage strip(32 * kButtons, 30, QImage::Format_RGB32);
    strip.fill(Qt::darkGreen);
    m_wndToolBar.SetBitmap(strip);
    return 0;
  }
  CToolBar m_wndToolBar;
};

IMPLEMENT_DYNCREATE(CBenchDoc, CDocument)
IMPLEMENT_DYNCREATE(CBenchView, CView)
IMPLEMENT_DYNCREATE(CBenchFrame, CFrameWnd)

double CpuSeconds() {
  // User and system time of the whole process, all its threads included, not just the calling one.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A running program with one open document. The strings are registered before the template that
// names their resource id, and the template is added before it opens a document. The member app is
// already constructed when the constructor's body runs.
struct Program {
  Program() {
    core::RegisterStringTable({{kResource, "Bench\n\nBench\n\n\n\n"}});
    app.m_nCmdShow = SW_SHOWNORMAL;
    auto* t = new CSingleDocTemplate(kResource, RUNTIME_CLASS(CBenchDoc), RUNTIME_CLASS(CBenchFrame),
                                     RUNTIME_CLASS(CBenchView));
    app.AddDocTemplate(t);
    t->OpenDocumentFile(nullptr);
    // Handles the events queued by opening the window here, so that they are not counted in the
    // measurement.
    QCoreApplication::processEvents();
  }
  ~Program() { app.CloseAllDocuments(FALSE); }
  CWinApp app{"Bench"};
};

void BM_IdlePass(benchmark::State& state) {
  Program program;
  for (auto _ : state) program.app.OnIdle(-1);
}
BENCHMARK(BM_IdlePass)->Unit(benchmark::kMicrosecond);

// The program waiting for input for two seconds.
void BM_IdleCpuShare(benchmark::State& state) {
  Program program;
  for (auto _ : state) {
    const long passes = afx::IdlePassCount();
    const double cpu = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    // The timer ends the loop below after two seconds; nothing else in this function does.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = static_cast<double>(clock.elapsed()) / 1000.0;
    // Processor time over elapsed time, as a share of one core: 0.1 s used in 2 s gives 5. Several
    // busy threads could take it above 100.
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu) / wall;
    state.counters["passes_per_s"] = static_cast<double>(afx::IdlePassCount() - passes) / wall;
  }
}
// One iteration is fixed because each takes two seconds and overwrites the counters of the one
// before.
BENCHMARK(BM_IdleCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a value that is already set. This must precede QApplication, which
  // chooses its platform when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
