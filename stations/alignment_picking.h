// Building the alignment: the user touches its elements one after another, from its
// start to its end; each accepted element is read, tested against the one before it
// and given its walking direction.
#pragma once

#include <string>

#include "common/host/connection.h"
#include "stations/alignment.h"

namespace sokuten {

// The prompt for the n-th pick: n in plain decimal and "番目の要素を指示して下さい".
std::string PickPrompt(int n);

// Runs the pick cycles until the user answers No to "次の図形を選択しますか？", then
// clears the prompt line and the highlight. Elements that do not touch the one before,
// that are not a line, an arc or a clothoid group, that have no length or that are
// already in the alignment are refused with a message and picking goes on.
Alignment PickAlignment(cad::HostConnection& host, cad::UserSide& user);

}  // namespace sokuten
