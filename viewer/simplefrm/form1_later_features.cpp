// Handlers that the steps of this window call and whose features are not built yet. Each
// feature moves its handler out of here into its own file.

#include "viewer/simplefrm/simplefrm.h"

void TForm1::ShowQueryWindowAgain() {}
