#include "common/window/message_box_window.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <algorithm>
#include <QPushButton>
#include <functional>
#include <utility>

#include "common/host/user_side.h"
#include "common/user/message_box_buttons.h"

namespace cad::window {

namespace {

QString buttonText(int answer) {
  switch (answer) {
    case kAnswerOk: return QStringLiteral("OK");
    case kAnswerCancel: return QStringLiteral("キャンセル");
    case kAnswerYes: return QStringLiteral("はい(&Y)");
    case kAnswerNo: return QStringLiteral("いいえ(&N)");
    default: return QStringLiteral("?");
  }
}

QMessageBox::ButtonRole roleOf(int answer) {
  switch (answer) {
    case kAnswerOk: return QMessageBox::AcceptRole;
    case kAnswerYes: return QMessageBox::YesRole;
    case kAnswerNo: return QMessageBox::NoRole;
    default: return QMessageBox::RejectRole;
  }
}

// Keeps Escape from a box whose buttons hold no cancel: a question must be answered by
// one of its buttons. Closing it (where a window manager draws a close button anyway)
// asks whether to end the run.
class NoEscape : public QObject {
 public:
  NoEscape(QObject* parent, std::function<void()> giveUp) : QObject(parent), giveUp_(std::move(giveUp)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      return true;
    }
    if (event->type() == QEvent::Close) {
      event->ignore();
      if (giveUp_) giveUp_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> giveUp_;
};

}  // namespace

QMessageBox* makeMessageBox(const std::string& text, int style, const QString& title,
                            QWidget* parent, std::function<void()> giveUp) {
  const MessageBoxButtons buttons = messageBoxButtons(style);
  auto* box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("MessageBox"));
  box->setWindowTitle(title);
  box->setText(QString::fromStdString(text));
  box->setTextFormat(Qt::PlainText);
  box->setIcon(QMessageBox::NoIcon);
  box->setWindowModality(Qt::ApplicationModal);
  const bool canClose =
      buttons.answers.size() == 1 ||
      std::find(buttons.answers.begin(), buttons.answers.end(), kAnswerCancel) != buttons.answers.end();
  // A Yes/No question has no close button (it would do nothing, or guess an answer) and
  // Escape leaves it alone; the others close as their Cancel or only button.
  box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      (canClose ? Qt::WindowCloseButtonHint : Qt::WindowFlags()) |
                      ((style & kSystemModal) != 0 ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
  if (!canClose) box->installEventFilter(new NoEscape(box, std::move(giveUp)));
  for (int answer : buttons.answers) {
    QPushButton* button = box->addButton(buttonText(answer), roleOf(answer));
    button->setProperty("answer", answer);
    button->setObjectName(QString::fromLatin1(answerName(answer)));
    if (answer == buttons.answers.front()) box->setDefaultButton(button);
    // Escape answers Cancel, or OK on a box with nothing else; a Yes/No box needs a button.
    if (answer == kAnswerCancel || buttons.answers.size() == 1) box->setEscapeButton(button);
  }
  return box;
}

int answerOf(const QAbstractButton* button) { return button->property("answer").toInt(); }

}  // namespace cad::window
