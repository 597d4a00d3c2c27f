// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/script_font.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

const QString BuiltInFontFile = QStringLiteral(":/ui/fonts/DancingScript-Bold.otf");
const QString SystemFamily = QStringLiteral("Dancing Script");
const QString StandInStyle = QStringLiteral("Bold");

QString RegisterBuiltInFace() {
    const int id = QFontDatabase::addApplicationFont(BuiltInFontFile);
    return QFontDatabase::applicationFontFamilies(id).value(0);
}

QString FindSystemFace() {
    if (!QFontDatabase::styles(SystemFamily).contains(StandInStyle)) {
        return {};
    }
    return SystemFamily;
}

bool AsksForScriptFont(const QWidget& widget) {
    return widget.font().families().value(0) == ScriptFontFamily;
}

// The panes show the book's characters only, and the verse holds nothing but ASCII letters,
// blanks, apostrophes, hyphens and question marks, all of them in the face. Without merging in
// other faces for characters it lacks, the toolkit does not ask fontconfig for a list of them
// before the first frame.
void UseStandInStyle(QWidget& widget) {
    QFont font = widget.font();
    font.setStyleName(StandInStyle);
    font.setStyleStrategy(QFont::NoFontMerging);
    widget.setFont(font);
}

} // namespace

QString StandInFamily(ScriptFaceSource source) {
    return source == ScriptFaceSource::BuiltIn ? RegisterBuiltInFace() : FindSystemFace();
}

bool InstallScriptFont() {
    if (!QFont::substitutes(ScriptFontFamily).isEmpty()) {
        return true;
    }
    const QString family = StandInFamily(ThisBuildsScriptFace);
    if (family.isEmpty()) {
        return false;
    }
    QFont::insertSubstitution(ScriptFontFamily, family);
    return true;
}

void UseBoldStandIn(QWidget& form) {
    for (QWidget* const control : form.findChildren<QWidget*>()) {
        if (AsksForScriptFont(*control)) {
            UseStandInStyle(*control);
        }
    }
}
