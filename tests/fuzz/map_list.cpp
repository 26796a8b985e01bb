// The map list of the map groups: group texts, the list's lines and a chosen map line.
#include "viewer/remote/map_list.h"
#include "fuzz_input.h"

FUZZ_LINES(lines) {
    for (const QString& line : lines) {
        remote::ParseMapChoice(line);
        const remote::MapGroup group = remote::ParseMapGroup(line);
        remote::MapsOfGroup(lines, group);
    }
}
