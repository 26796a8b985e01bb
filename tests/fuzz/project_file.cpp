// Project files (.jjj): the theme lines read, and written back the same.
#include "viewer/model/project_file.h"
#include "fuzz_input.h"
#include "viewer/model/theme_items.h"

FUZZ_LINES(lines) {
    std::vector<ThemeEntry> entries = ThemeEntriesOfProject(lines, QLatin1Char('C'));
    KeepWithinThemeLimit(entries);
    FUZZ_CHECK(ThemeEntriesOfProject(ProjectLines(entries), QLatin1Char('C')) == entries);
    for (const ThemeEntry& entry : entries) {
        // The list shows the same theme the project holds.
        FUZZ_CHECK(ThemeEntryOfItem(ThemeItemText(entry), entry.checked) == entry);
    }
}
