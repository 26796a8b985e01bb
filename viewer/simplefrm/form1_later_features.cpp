// Handlers that the steps of this window call and whose features are not built yet. Each
// feature moves its handler out of here into its own file.

#include "viewer/simplefrm/simplefrm.h"

// The map generator's search window shows the database search page; until it exists the
// address is built and nothing opens.
void TForm1::OpenDatabaseSearchPage(const QString& /*address*/) {}
