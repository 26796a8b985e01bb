#pragma once

#include <QtGlobal>

// The windows' mode flags hold 0 or 1, as the system keeps them.
using Flag = quint8;
