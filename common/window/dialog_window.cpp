#include "common/window/dialog_window.h"

#include <QCheckBox>
#include <QCloseEvent>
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

}  // namespace

DialogWindow::DialogWindow(const Form& form, const QString& programTitle, Act act, QWidget* parent)
    : QDialog(parent), form_(form), programTitle_(programTitle), act_(std::move(act)) {
  setObjectName(qt(form.name()));
  // A form without a control box gets a frame without a close button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint |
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
    if (edit.text().toStdString() != c.text()) {
      act(DialogAction::Verb::Type, c, edit.text().toStdString());
    }
  });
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
        if (edit->text() != qt(c.text())) edit->setText(qt(c.text()));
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

void DialogWindow::place(int order) {
  adjustSize();
  if (form_.centred) {
    const QRect screenArea = screen()->availableGeometry();
    move(screenArea.center() - QPoint(width() / 2, height() / 2));
  } else if (parentWidget()) {
    move(parentWidget()->geometry().topLeft() + QPoint(40 + 30 * order, 90 + 30 * order));
  }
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
  // a control box cannot be closed from its frame.
  event->ignore();
  if (!form_.controlBox) return;
  DialogAction action;
  action.verb = DialogAction::Verb::Close;
  action.target = form_.name();
  action.source = {"window"};
  act_(action);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // The model presses the button it gives the Escape key, if any, as a script's
    // "key" action does; QDialog would just close.
    DialogAction action;
    action.verb = DialogAction::Verb::Key;
    action.target = form_.name();
    action.argument = kEscapeKey;
    action.source = {"window"};
    act_(action);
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
  if (event->type() == QEvent::MouseButtonPress) {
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
