#include "common/window/dialog_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <set>

#include "common/drawing/text_box.h"
#include "common/numbers/box_number.h"

namespace cad::window {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// A caption shown as it stands: '&' would otherwise mark a shortcut key.
QString plainCaption(const std::string& caption) {
  return qt(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

bool isInput(const Control& c) {
  return c.kind() == ControlKind::TextBox || c.kind() == ControlKind::ComboBox;
}

// Option buttons without a caption are choices under column headings: they run along
// a row like boxes.
bool standsAlone(const Control& c) {
  return c.kind() == ControlKind::CheckBox ||
         (c.kind() == ControlKind::OptionButton && !c.caption.empty());
}

// Layout rules for the controls of one container (the form or a frame), in the order
// the program added them:
// - a frame is a box laid out by the same rules; frames that hold a control array of
//   buttons (windows onto a list) stand side by side, other frames one below another;
// - a control array of command buttons is a column; the container's scroll bars stand
//   at its right edge;
// - command buttons that follow one another form a row;
// - check boxes and captioned option buttons stand on a row of their own; labels, text
//   boxes, combo boxes and captionless option buttons run along a row, and a new row
//   starts at a long label (more than ten character cells), at a label of more than
//   four cells after a text or combo box (a unit such as "m" or "m毎" stays beside its
//   box), and at a label still empty after a box (a message the program fills in later,
//   which would otherwise widen the row it shares).
bool startsFieldRow(const Control& c, const Control* previous) {
  if (!previous || standsAlone(c) || standsAlone(*previous)) return true;
  if (c.kind() != ControlKind::Label) return false;
  const double cells = textCells(c.caption);
  return cells > 10 || (isInput(*previous) && (cells > 4 || c.caption.empty()));
}

bool hasHandler(const Control& c) { return c.onClick || c.onMouseDown || c.onMouseUp; }

// A number this many times larger than every earlier value of its box, or smaller than
// every one by as much, is asked about before it is taken (a slip such as 106108 for 108).
constexpr double kFarFactor = 100;
// Room left between a dialog and the work it stands beside, in pixels.
constexpr int kBesideGap = 16;

}  // namespace

DialogWindow::DialogWindow(const Form& form, const QString& programTitle, Act act,
                           std::function<void()> giveUp, QWidget* parent)
    : QDialog(parent),
      form_(form),
      programTitle_(programTitle),
      act_(std::move(act)),
      giveUp_(std::move(giveUp)) {
  setObjectName(qt(form.name()));
  // A form without a control box gets a frame without a close button: the window
  // manager is told which buttons to draw (CustomizeWindowHint), so none is shown
  // that would do nothing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 (form.controlBox ? Qt::WindowCloseButtonHint : Qt::WindowFlags()) |
                 (form.topmost ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
  setModal(false);
  layOut(this, "");
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  sync();
}

void DialogWindow::layOut(QWidget* parent, const std::string& container) {
  auto* outer = new QHBoxLayout(parent);
  auto* column = new QVBoxLayout;
  outer->addLayout(column, 1);
  std::vector<const Control*> mine;
  for (const Control& c : form_.controls()) {
    if (c.container == container) mine.push_back(&c);
  }
  QHBoxLayout* fieldRow = nullptr;
  const Control* previousField = nullptr;
  QHBoxLayout* buttonRow = nullptr;
  QHBoxLayout* frameRow = nullptr;
  std::set<std::string> columnsDone;
  const auto endRows = [&] {
    fieldRow = buttonRow = frameRow = nullptr;
    previousField = nullptr;
  };
  const auto holdsButtonArray = [&](const Control& frame) {
    for (const Control& c : form_.controls()) {
      if (c.container == frame.displayName() && c.kind() == ControlKind::CommandButton &&
          c.index() >= 0) {
        return true;
      }
    }
    return false;
  };
  for (const Control* c : mine) {
    switch (c->kind()) {
      case ControlKind::Frame: {
        QWidget* box = widgetFor(*c);
        layOut(box, c->displayName());
        if (holdsButtonArray(*c)) {
          if (!frameRow) {
            endRows();
            frameRow = new QHBoxLayout;
            column->addLayout(frameRow);
          }
          frameRow->addWidget(box, 0, Qt::AlignTop);
        } else {
          endRows();
          column->addWidget(box);
        }
        continue;
      }
      case ControlKind::VScrollBar: outer->addWidget(widgetFor(*c)); continue;
      case ControlKind::CommandButton:
        if (c->index() >= 0) {
          if (!columnsDone.insert(c->name()).second) continue;
          endRows();
          auto* buttons = new QVBoxLayout;
          for (const Control* member : mine) {
            if (member->name() == c->name()) buttons->addWidget(widgetFor(*member));
          }
          column->addLayout(buttons);
          continue;
        }
        if (!buttonRow) {
          endRows();
          buttonRow = new QHBoxLayout;
          buttonRow->addStretch();
          column->addLayout(buttonRow);
        }
        buttonRow->addWidget(widgetFor(*c));
        continue;
      default:
        if (!fieldRow || startsFieldRow(*c, previousField)) {
          endRows();
          fieldRow = new QHBoxLayout;
          fieldRow->addStretch();
          column->addLayout(fieldRow);
        }
        fieldRow->insertWidget(fieldRow->count() - 1, widgetFor(*c));
        previousField = c;
        continue;
    }
  }
  column->addStretch();
}

QWidget* DialogWindow::widgetFor(const Control& c) {
  QWidget* widget = nullptr;
  switch (c.kind()) {
    case ControlKind::CommandButton: {
      auto* button = new QPushButton;
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [this, &c] {
        const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        returnFocus_ = true;
        act(shift ? DialogAction::Verb::ShiftClick : DialogAction::Verb::Click, c);
      });
      widget = button;
      break;
    }
    case ControlKind::OptionButton: {
      auto* option = new QRadioButton;
      // The model clears the other options of the frame.
      option->setAutoExclusive(false);
      connect(option, &QRadioButton::clicked, this,
              [this, &c] { act(DialogAction::Verb::Choose, c); });
      widget = option;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox;
      connect(box, &QCheckBox::clicked, this, [this, &c](bool ticked) {
        act(ticked ? DialogAction::Verb::Tick : DialogAction::Verb::Untick, c);
      });
      widget = box;
      break;
    }
    case ControlKind::TextBox: {
      auto* edit = new QLineEdit;
      edit->setMinimumWidth(90);
      takeTyping(*edit, c);
      widget = edit;
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox;
      combo->setEditable(!c.listOnly);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setMinimumWidth(70);
      connect(combo, &QComboBox::activated, this, [this, &c](int index) {
        if (index >= 0 && index < static_cast<int>(c.items.size())) {
          act(DialogAction::Verb::Pick, c, c.items[static_cast<std::size_t>(index)]);
        }
      });
      if (combo->lineEdit()) takeTyping(*combo->lineEdit(), c);
      widget = combo;
      break;
    }
    case ControlKind::Label: {
      auto* label = new QLabel;
      label->setTextFormat(Qt::PlainText);
      label->installEventFilter(this);
      widget = label;
      break;
    }
    case ControlKind::Frame: {
      auto* box = new QGroupBox;
      box->installEventFilter(this);
      widget = box;
      break;
    }
    case ControlKind::VScrollBar: {
      auto* bar = new QScrollBar(Qt::Vertical);
      const auto moved = [this, &c, bar] {
        if (!syncing_ && !bar->isSliderDown() && bar->value() != c.value()) {
          act(DialogAction::Verb::Scroll, c, std::to_string(bar->value()));
        }
      };
      connect(bar, &QScrollBar::valueChanged, this, moved);
      connect(bar, &QScrollBar::sliderReleased, this, moved);
      widget = bar;
      break;
    }
  }
  widget->setObjectName(qt(c.qualifiedName()));
  // Windows onto a list keep their place while some of their buttons are hidden.
  if (c.index() >= 0 || c.kind() == ControlKind::VScrollBar) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
  }
  bound_.push_back({&c, widget});
  return widget;
}

void DialogWindow::takeTyping(QLineEdit& edit, const Control& c) {
  connect(&edit, &QLineEdit::editingFinished, this, [this, &c, &edit] {
    if (asking_ || edit.text().toStdString() == c.text()) return;
    if (!confirmFarValue(c, edit.text())) {
      // The Return that handed the text over, if it was one, presses nothing now.
      refusedTyping_ = true;
      QTimer::singleShot(0, this, [this] { refusedTyping_ = false; });
      // Back to this dialog, as the question took the focus away.
      activateWindow();
      edit.setFocus(Qt::OtherFocusReason);
      edit.selectAll();
      return;
    }
    act(DialogAction::Verb::Type, c, edit.text().toStdString());
  });
  // A box selects its text as it gets the focus, by the keyboard or a click, so that
  // what is typed replaces the value shown.
  edit.installEventFilter(this);
}

bool DialogWindow::confirmFarValue(const Control& c, const QString& text) {
  const std::optional<double> typed = boxNumber(text.toStdString());
  const auto earlier = earlierValues_.find(&c);
  if (!typed || earlier == earlierValues_.end() || earlier->second.empty()) return true;
  double largest = 0, smallest = INFINITY;
  for (double v : earlier->second) {
    largest = std::max(largest, std::abs(v));
    if (v != 0) smallest = std::min(smallest, std::abs(v));
  }
  const double size = std::abs(*typed);
  const bool far = (largest > 0 && size > kFarFactor * largest) ||
                   (size > 0 && std::isfinite(smallest) && size * kFarFactor < smallest);
  if (!far) return true;
  const auto [low, high] = std::minmax_element(earlier->second.begin(), earlier->second.end());
  QMessageBox ask(this);
  ask.setObjectName(QStringLiteral("FarValue"));
  ask.setWindowTitle(windowTitle());
  ask.setTextFormat(Qt::PlainText);
  const QString earlierText = *low == *high ? QString::number(*low)
                                            : QStringLiteral("%1 ～ %2").arg(*low).arg(*high);
  ask.setText(QStringLiteral("入力した値 %1 は、これまでの値（%2）と桁が大きく違います。\nこの値でよろしいですか？")
                  .arg(text.trimmed(), earlierText));
  QPushButton* yes = ask.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = ask.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  ask.setDefaultButton(no);
  ask.setEscapeButton(no);
  asking_ = true;
  ask.exec();
  asking_ = false;
  return ask.clickedButton() == yes;
}

void DialogWindow::sync() {
  syncing_ = true;
  setWindowTitle(form_.caption.empty() ? programTitle_ : qt(form_.caption));
  for (const Bound& b : bound_) {
    const Control& c = *b.control;
    switch (c.kind()) {
      case ControlKind::CommandButton:
        static_cast<QPushButton*>(b.widget)->setText(plainCaption(c.caption));
        break;
      case ControlKind::OptionButton: {
        auto* option = static_cast<QRadioButton*>(b.widget);
        option->setText(plainCaption(c.caption));
        option->setChecked(c.value() != 0);
        break;
      }
      case ControlKind::CheckBox: {
        auto* box = static_cast<QCheckBox*>(b.widget);
        box->setText(plainCaption(c.caption));
        box->setChecked(c.value() == 1);
        break;
      }
      case ControlKind::TextBox: {
        auto* edit = static_cast<QLineEdit*>(b.widget);
        if (edit->text() != qt(c.text())) {
          edit->setText(qt(c.text()));
          if (edit->hasFocus()) edit->selectAll();
        }
        if (const std::optional<double> value = boxNumber(c.text())) {
          std::vector<double>& earlier = earlierValues_[&c];
          if (earlier.empty() || earlier.back() != *value) earlier.push_back(*value);
        }
        break;
      }
      case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(b.widget);
        QStringList items;
        for (const std::string& item : c.items) items << qt(item);
        QStringList shownItems;
        for (int i = 0; i < combo->count(); ++i) shownItems << combo->itemText(i);
        if (items != shownItems) {
          combo->clear();
          combo->addItems(items);
        }
        if (c.listOnly) {
          combo->setCurrentIndex(c.listIndex);
        } else if (combo->currentText() != qt(c.text())) {
          combo->setCurrentIndex(c.listIndex);
          combo->setEditText(qt(c.text()));
        }
        break;
      }
      case ControlKind::Label:
        static_cast<QLabel*>(b.widget)->setText(qt(c.caption));
        break;
      case ControlKind::Frame:
        static_cast<QGroupBox*>(b.widget)->setTitle(plainCaption(c.caption));
        break;
      case ControlKind::VScrollBar: {
        auto* bar = static_cast<QScrollBar*>(b.widget);
        bar->setRange(std::min(c.min, c.max), std::max(c.min, c.max));
        bar->setInvertedAppearance(c.min > c.max);
        bar->setSingleStep(c.smallChange);
        bar->setPageStep(c.largeChange);
        bar->setValue(c.value());
        break;
      }
    }
  }
  // Visibility and enabling last: a box that loses the focus here tells nothing.
  for (const Bound& b : bound_) {
    b.widget->setVisible(b.control->visible);
    b.widget->setEnabled(b.control->enabled);
  }
  syncing_ = false;
}

void DialogWindow::place(int order, const QRect& avoid) {
  adjustSize();
  if (form_.centred) {
    const QRect screenArea = screen()->availableGeometry();
    move(screenArea.center() - QPoint(width() / 2, height() / 2));
  } else if (!avoid.isEmpty()) {
    move(besideOf(avoid));
  } else if (parentWidget()) {
    move(parentWidget()->geometry().topLeft() + QPoint(40 + 30 * order, 90 + 30 * order));
  }
}

void DialogWindow::keepClearOf(const QRect& avoid) {
  if (form_.centred || avoid.isEmpty() || !frameGeometry().intersects(avoid)) return;
  move(besideOf(avoid));
}

// The first of right of, left of, below and above `avoid` where the whole window fits
// on the screen, near the work's top or left edge; else the one that covers least.
QPoint DialogWindow::besideOf(const QRect& avoid) const {
  const QRect area = screen()->availableGeometry();
  // The frame the window manager adds: known once shown, else a title bar's guess. A
  // window's position is its frame's.
  const QSize frame = isVisible() ? frameGeometry().size() : size() + QSize(8, 32);
  const auto clampY = [&](int y) { return std::clamp(y, area.top(), area.bottom() - frame.height()); };
  const auto clampX = [&](int x) { return std::clamp(x, area.left(), area.right() - frame.width()); };
  const QPoint candidates[] = {
      {avoid.right() + kBesideGap, clampY(avoid.top())},
      {avoid.left() - kBesideGap - frame.width(), clampY(avoid.top())},
      {clampX(avoid.left()), avoid.bottom() + kBesideGap},
      {clampX(avoid.left()), avoid.top() - kBesideGap - frame.height()},
  };
  QPoint best = candidates[0];
  long long leastCovered = -1;
  for (const QPoint& at : candidates) {
    const QRect placed(at, frame);
    if (area.contains(placed)) return at;
    const QRect covered = placed.intersected(avoid);
    const long long amount = static_cast<long long>(covered.width()) * covered.height();
    if (leastCovered < 0 || amount < leastCovered) {
      leastCovered = amount;
      best = QPoint(clampX(at.x()), clampY(at.y()));
    }
  }
  return best;
}

void DialogWindow::settleFocus() {
  if (!returnFocus_) return;
  returnFocus_ = false;
  if (!lastBox_ || !lastBox_->isVisible() || !lastBox_->isEnabled()) return;
  lastBox_->setFocus(Qt::OtherFocusReason);
  lastBox_->selectAll();
}

void DialogWindow::act(DialogAction::Verb verb, const Control& control, std::string argument) {
  if (syncing_) return;
  DialogAction action;
  action.verb = verb;
  action.form = form_.name();
  action.target = control.displayName();
  action.argument = std::move(argument);
  action.source = {"window"};
  act_(action);
}

void DialogWindow::clickedOn(const Control* control, Qt::KeyboardModifiers modifiers) {
  const auto verb = modifiers.testFlag(Qt::ShiftModifier) ? DialogAction::Verb::ShiftClick
                                                           : DialogAction::Verb::Click;
  if (control) {
    if (hasHandler(*control) && control->enabled) act(verb, *control);
    return;
  }
  if (!form_.onMouseDown && !form_.onMouseUp) return;
  DialogAction action;
  action.verb = verb;
  action.target = form_.name();
  action.source = {"window"};
  act_(action);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The model decides: its close handler runs, or the form is hidden. A form without
  // a control box is shown without a close button; a window manager that draws one
  // anyway (openbox does) gets the question whether to end the run, as Escape does.
  event->ignore();
  if (!form_.controlBox) {
    if (giveUp_ && isEnabled()) giveUp_();
    return;
  }
  DialogAction action;
  action.verb = DialogAction::Verb::Close;
  action.target = form_.name();
  action.source = {"window"};
  act_(action);
}

void DialogWindow::pressKey(const char* key) {
  DialogAction action;
  action.verb = DialogAction::Verb::Key;
  action.target = form_.name();
  action.argument = key;
  action.source = {"window"};
  act_(action);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // The model presses the button it gives the Escape key, as a script's "key" action
    // does (QDialog would just close); a form without one asks to end the run.
    const Control* cancel = form_.cancelControl();
    if (cancel && cancel->kind() == ControlKind::CommandButton && cancel->shown() && cancel->usable()) {
      pressKey(kEscapeKey);
    } else if (giveUp_) {
      giveUp_();
    }
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (std::exchange(refusedTyping_, false)) return;
    // A focused button is pressed; elsewhere (a text box has taken its text by now)
    // Return presses the default button, if the form has one.
    for (const Bound& b : bound_) {
      if (b.widget == focusWidget() && b.control->kind() == ControlKind::CommandButton) {
        static_cast<QPushButton*>(b.widget)->click();
        return;
      }
    }
    if (form_.defaultControl()) {
      returnFocus_ = true;
      pressKey(kReturnKey);
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

// A dialog action is a press of the left button: the right and middle buttons on a
// label, a frame or the background reach no handler.
void DialogWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) clickedOn(nullptr, event->modifiers());
  QDialog::mousePressEvent(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
      lastBox_ = edit;
      // After the click that gave the focus has placed the cursor.
      QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseButtonPress && !qobject_cast<QLineEdit*>(watched)) {
    const auto* press = static_cast<QMouseEvent*>(event);
    for (const Bound& b : bound_) {
      if (b.widget == watched) {
        if (press->button() == Qt::LeftButton) clickedOn(b.control, press->modifiers());
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace cad::window
