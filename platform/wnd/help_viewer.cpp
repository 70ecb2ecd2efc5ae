/*
 * Shows local HTML help pages in one top-level window that WinHelp makes on demand and reuses.
 * WinHelp checks the file before touching the window, then hands its URL to Open. Contents, link
 * clicks and repeated calls all pass through Show, and each change of page refreshes the title.
 * The pointer behind Window() is the shared state, and it turns null by itself when the window is
 * deleted.
 */
#include "platform/wnd/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/wnd/window_handle.h"

namespace {

// Wide enough for a page's pictures beside the scroll bar.
constexpr int kWidth = 680;
constexpr int kHeight = 760;

class HelpViewer : public QWidget {
 public:
  HelpViewer() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("help"));
    // Closed by the user, it is gone; the next call makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    // With this off the browser does not navigate on a click but still emits anchorClicked, so
    // Follow decides first.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    QPushButton* back = AddButton(QStringLiteral("&Back"), QStringLiteral("back"));
    QPushButton* forward = AddButton(QStringLiteral("&Forward"), QStringLiteral("forward"));
    QPushButton* contents = AddButton(QStringLiteral("&Contents"), QStringLiteral("contents"));
    // The browser signals only changes in availability, so the buttons must start in the state of
    // an empty history.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { Show(home_); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { Follow(link); });
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });

    // The keys scroll the page and go from link to link (Tab, Enter) at once.
    browser_->setFocus(Qt::OtherFocusReason);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {back, forward, contents}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    QSize size(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      // A free area of 1000 by 700 leaves 900 by 630, giving a window of 680 by 630. The minimum
      // is applied last and wins on a tiny screen.
      const QSize room = screen->availableGeometry().size() * 9 / 10;
      size = size.boundedTo(room).expandedTo(QSize(320, 240));
    }
    resize(size);
  }

  // The file's first page; a file other than the last one starts a history of its own.
  void Open(const QUrl& file) {
    if (file != home_) {
      home_ = file;
      browser_->setSource(file);
      // Must come after setSource, or Back would still lead to the previous file.
      browser_->clearHistory();
      return;
    }
    Show(home_);
  }

 private:
  QPushButton* AddButton(const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  }

  void Show(const QUrl& page) {
    // A page already shown keeps its scroll position. URLs compare with their fragment, so a jump
    // within the page still goes through.
    if (browser_->source() != page) browser_->setSource(page);
  }

  // A link leads only to a file that is there: no blank page, nothing remote.
  void Follow(const QUrl& link) {
    const QUrl target = browser_->source().resolved(link);
    // toLocalFile drops the fragment: "b.html#x" is tested as b.html, yet Show gets the whole URL.
    if (!target.isLocalFile() || !QFileInfo(target.toLocalFile()).isFile()) return;
    Show(target);
  }

  void ShowTitle() {
    const QString title = browser_->documentTitle().simplified();
    setWindowTitle(title.isEmpty() ? QFileInfo(browser_->source().toLocalFile()).fileName() : title);
  }

  QTextBrowser* browser_ = nullptr;
  // Empty until the first Open, so that call always takes the new-file branch.
  QUrl home_;
};

QPointer<HelpViewer>& Window() {
  static QPointer<HelpViewer> window;
  return window;
}

}  // namespace

BOOL WinHelp(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR) {
  QPointer<HelpViewer>& window = Window();
  // Tested before the file name, which may therefore be null here; with no window open the delete
  // does nothing.
  if (uCommand == HELP_QUIT) {
    delete window.data();
    return TRUE;
  }
  if (lpszHelp == nullptr || *lpszHelp == '\0' || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    return FALSE;
  }
  const QFileInfo info(QString::fromUtf8(lpszHelp));
  QFile file(info.absoluteFilePath());
  // Opened only to prove it readable; on failure a window already open keeps its page.
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return FALSE;
  file.close();
  if (window.isNull()) {
    window = new HelpViewer;
    // A window left open must not outlive the application object.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), [] { delete Window().data(); });
  }
  if (const QWidget* owner = wnd::WidgetOf(hWndMain)) window->setWindowIcon(owner->windowIcon());
  window->Open(QUrl::fromLocalFile(info.absoluteFilePath()));
  // Clears just the minimised bit, so a maximised window stays maximised.
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
  return TRUE;
}

QWidget* wnd::HelpWindow() { return Window().data(); }
