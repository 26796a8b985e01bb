#pragma once

// Every role the main window plays for the other windows and the remote sources. The main window
// (and a test's stand-in for it) implements this whole; a window takes only the roles it uses.

#include "viewer/main_window_roles.h"

class MainWindowCommands : public WindowPlacement,
                           public ThemeListAccess,
                           public MapLook,
                           public ToolModes,
                           public ScaleDisplay,
                           public QueryHost,
                           public PictureViewHost,
                           public SourceFetchHost,
                           public WmsModeHost {
  public:
    ~MainWindowCommands() override = default;
};
