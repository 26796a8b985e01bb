// Field-team lists and their position lines.
#include "viewer/remote/field_teams.h"
#include "fuzz_input.h"

// Each parsed team's colour text is read as a colour. Each input line is also parsed as a position
// and turned into a pixel of a fixed 400 x 300 view, whatever latitude and longitude it yields.
FUZZ_LINES(lines) {
    const remote::FieldTeamList list = remote::ParseFieldTeamList(lines);
    for (const remote::FieldTeam& team : list.teams) {
        remote::ColourOfText(team.colourText);
    }
    for (const QString& line : lines) {
        const remote::TeamPosition position = remote::ParsePosition(line);
        remote::PositionPixel(mapcontrol::Rectangle{-50, -40, 0, -10}, QSize(400, 300),
                              position.latitude, position.longitude);
    }
}
