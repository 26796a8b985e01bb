#pragma once

#include <QtGlobal>

// The windows' mode flags: 0 off, 1 on. They stay numbers rather than bool because the handlers
// compare them with `== 1` and `!= 1`.
using Flag = quint8;
