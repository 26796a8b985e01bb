/*
 * Holds the themes in list order and notifies an optional observer. Insertion, removal and
 * replacement report a reset, a move reports its two rows, and check marks and display texts
 * report the changed row. Statistical flags, labels and classifications change without any call.
 * Admission checks a new path before insertion, and AdmissionMessage gives the text for a refusal.
 */
#include "viewer/model/theme_list.h"

#include <algorithm>

QString AdmissionMessage(ThemeAdmission admission) {
    switch (admission) {
        case ThemeAdmission::Duplicate:
            return kDuplicateThemeMessage;
        case ThemeAdmission::UnknownKind:
            return kUnknownThemeKindMessage;
        case ThemeAdmission::Full:
            return kTooManyThemesMessage;
        case ThemeAdmission::Accepted:
            break;
    }
    // Accepted has no message and gives an empty text.
    return {};
}

std::vector<ThemeEntry> ThemeList::Entries() const {
    std::vector<ThemeEntry> entries;
    entries.reserve(themes_.size());
    for (const Theme& theme : themes_) {
        entries.push_back(theme.Entry());
    }
    return entries;
}

QStringList ThemeList::Paths() const {
    QStringList paths;
    for (const Theme& theme : themes_) {
        paths << theme.path;
    }
    return paths;
}

ThemeAdmission ThemeList::Admission(const QString& path) const {
    // A duplicate is reported before an unknown kind, and both before a full list, so the first
    // failing test decides.
    if (IsDuplicateTheme(Paths(), path)) {
        return ThemeAdmission::Duplicate;
    }
    if (ThemeKindOf(path) == ThemeKind::Unknown) {
        return ThemeAdmission::UnknownKind;
    }
    if (Count() >= kMaxThemes) {
        return ThemeAdmission::Full;
    }
    return ThemeAdmission::Accepted;
}

void ThemeList::Insert(int row, Theme theme) {
    // Out-of-range rows are clamped: -1 prepends, and any row past the end appends.
    row = std::clamp(row, 0, Count());
    themes_.insert(themes_.begin() + row, std::move(theme));
    if (observer_ != nullptr) {
        observer_->ThemesReset();
    }
}

bool ThemeList::Remove(int row) {
    // An invalid row changes nothing and makes no observer call.
    if (!Holds(row)) {
        return false;
    }
    themes_.erase(themes_.begin() + row);
    if (observer_ != nullptr) {
        observer_->ThemesReset();
    }
    return true;
}

void ThemeList::Replace(std::vector<Theme> themes) {
    themes_ = std::move(themes);
    if (observer_ != nullptr) {
        observer_->ThemesReset();
    }
}

bool ThemeList::Move(int from, int to) {
    if (!Holds(from) || !Holds(to) || from == to) {
        return false;
    }
    Theme moving = std::move(Row(from));
    themes_.erase(themes_.begin() + from);
    // `to` indexes the shortened list, so the theme ends at row `to` in either direction: A B C D
    // with Move(0, 2) gives B C A D, and with Move(3, 1) gives A D B C.
    themes_.insert(themes_.begin() + to, std::move(moving));
    if (observer_ != nullptr) {
        observer_->ThemeMoved(from, to);
    }
    return true;
}

bool ThemeList::SetChecked(int row, bool checked) {
    if (!Holds(row)) {
        return false;
    }
    Row(row).checked = checked;
    if (observer_ != nullptr) {
        observer_->ThemeChanged(row);
    }
    return true;
}

void ThemeList::SetDisplayText(int row, std::optional<QString> displayText) {
    if (!Holds(row)) {
        return;
    }
    Row(row).displayText = std::move(displayText);
    if (observer_ != nullptr) {
        observer_->ThemeChanged(row);
    }
}

// This setter and the two below make no observer call.
void ThemeList::SetStatistical(int row, int value) {
    if (Holds(row)) {
        Row(row).statistical = value;
    }
}

void ThemeList::SetLabels(int row, std::shared_ptr<ThemeLabels> labels) {
    if (Holds(row)) {
        Row(row).labels = std::move(labels);
    }
}

void ThemeList::SetClassification(int row, std::shared_ptr<ThemeClassification> classification) {
    if (Holds(row)) {
        Row(row).classification = std::move(classification);
    }
}
