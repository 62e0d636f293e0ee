/*
 * Builds the main window around a DrawingView, with a toolbar for fit and snapping, a status bar
 * carrying the prompt, a hint and the cursor's coordinates, and optional hooks that decide whether
 * closing goes ahead and where dropped files go.
 */
#include "common/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFont>
#include <QStatusBar>
#include <QToolBar>

#include "common/window/snap_marker.h"

namespace cad::window {

void useSuiteFont() { QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10)); }

MainWindow::MainWindow()
    : view_(new DrawingView(this)),
      prompt_(new QLabel(this)),
      hint_(new QLabel(this)),
      coordinates_(new QLabel(this)) {
  setObjectName(QStringLiteral("MainWindow"));
  setCentralWidget(view_);
  QToolBar* tools = addToolBar(QStringLiteral("表示"));
  tools->setMovable(false);
  tools->addAction(QStringLiteral("全体表示"), view_, &DrawingView::zoomToFit)
      ->setToolTip(QStringLiteral("図面全体を表示します (Home)。ホイールで拡大縮小、中ボタンのドラッグで移動"));
  addSnapButton(*tools, *view_);
  prompt_->setObjectName(QStringLiteral("prompt"));
  // Plain text keeps a prompt holding markup-like characters shown exactly as the program set it.
  prompt_->setTextFormat(Qt::PlainText);
  hint_->setObjectName(QStringLiteral("hint"));
  hint_->setTextFormat(Qt::PlainText);
  hint_->setStyleSheet(QStringLiteral("color: #555"));
  coordinates_->setTextFormat(Qt::PlainText);
  coordinates_->setMinimumWidth(220);
  // Stretches of 3 and 2 share the bar between prompt and hint; the coordinates stay permanently
  // at the right.
  statusBar()->addWidget(prompt_, 3);
  statusBar()->addWidget(hint_, 2);
  statusBar()->addPermanentWidget(coordinates_);
  connect(view_, &DrawingView::cursorMoved, this, [this](Point at) {
    // One decimal each: a cursor at 12.345, 6.7 reads X 12.3  Y 6.7.
    coordinates_->setText(QStringLiteral("X %1  Y %2").arg(at.x, 0, 'f', 1).arg(at.y, 0, 'f', 1));
  });
  resize(1024, 720);
}

void MainWindow::setPrompt(const QString& text) { prompt_->setText(text); }

void MainWindow::setHint(const QString& text) { hint_->setText(text); }

void MainWindow::setFileDrop(std::function<void(const QString&)> open) {
  fileDrop_ = std::move(open);
  // Drops are accepted only while a handler is set; an empty function turns them off.
  setAcceptDrops(static_cast<bool>(fileDrop_));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* mime = event->mimeData();
  // Only the first URL is looked at; a non-local first one refuses the whole drag.
  if (fileDrop_ && mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().front().isLocalFile()) {
    event->acceptProposedAction();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QMimeData* mime = event->mimeData();
  if (!fileDrop_ || !mime->hasUrls() || mime->urls().isEmpty()) return;
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return;
  event->acceptProposedAction();
  // Only the first dropped file is opened; any others are ignored.
  fileDrop_(url.toLocalFile());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A guard answering false keeps the window open and emits nothing; closed is sent only for a
  // close that goes ahead.
  if (closeGuard_ && !closeGuard_()) {
    event->ignore();
    return;
  }
  event->accept();
  emit closed();
}

}  // namespace cad::window
