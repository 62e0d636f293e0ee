// A message box as the tools show it: text, title, the buttons of its style in
// Japanese, on top of every window when it is system-modal.
#pragma once

#include <QMessageBox>
#include <functional>
#include <string>

namespace cad::window {

// The box, not yet shown; each button carries its answer (MessageBoxAnswer) as the
// property "answer". Throws HostMisuse for a style with other buttons. `giveUp` asks
// whether to end the run: closing a Yes/No question from its frame.
QMessageBox* makeMessageBox(const std::string& text, int style, const QString& title,
                            QWidget* parent, std::function<void()> giveUp = {});

// The answer of a button of such a box.
int answerOf(const QAbstractButton* button);

}  // namespace cad::window
