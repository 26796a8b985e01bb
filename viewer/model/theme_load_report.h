#pragma once

// What a load of many themes (a project, the list read again) left out, told in one message
// once it is over: a project of thousands of missing files is one box to close, not thousands.

#include <QString>
#include <vector>

// One theme that could not join the maps.
struct ThemeRefusal {
    QString path;     // the theme's file, in its Windows form
    QString message;  // what the refusal of this theme alone says (the refusal, then why)
};

struct ThemeLoadReport {
    std::vector<ThemeRefusal> refused;  // in list order, the top first
    int projectThemes = 0;              // the themes a project named, when more than fit
    int leftOut = 0;                    // the project's themes past the list's capacity

    bool Empty() const { return refused.empty() && leftOut == 0; }
};

// How many refused themes the message names; the rest are counted ("e mais N").
inline constexpr int kRefusalsNamed = 20;

// The message of a report; empty when nothing was left out. A single refused theme is said as
// its refusal alone; otherwise the message says how many were refused and names the first
// kRefusalsNamed, one line each with its reason under the refusal's own text (said once for the
// themes that follow one another refused alike), and a project longer than the list says once
// that its last themes were not loaded.
QString ThemeLoadMessage(const ThemeLoadReport& report);
